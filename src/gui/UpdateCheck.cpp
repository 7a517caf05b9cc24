/*
 * Checks a configured site for a newer version using two asynchronous requests. start() sends a
 * HEAD for latestversion.txt, and only a reply with status 200 leads to a GET of the same address,
 * whose body is compared with the running version. Replies arrive through Qt's event loop, so
 * start() returns at once and the notify callback runs later. The network manager is created in
 * start() and owned by this object as its Qt child. A failure at any step ends the check without a
 * message.
 */
#include "gui/UpdateCheck.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "app/Settings.h"

namespace qx::ui {

// A missing "site" key gives an empty string, which makes start() return without any request.
QString configuredSiteAddress(const QString& configFolder) {
  const std::optional<std::string> site =
      qx::readLocalSetting(QDir(configFolder).filePath(kSiteSettingsFile).toStdString(), "site");
  return site ? QString::fromStdString(*site) : QString();
}

UpdateCheck::UpdateCheck(QString siteAddress, std::function<void(const std::string&)> notify, QObject* parent)
    : QObject(parent), site_(std::move(siteAddress)), notify_(std::move(notify)) {}

namespace {
QNetworkRequest versionRequest(const QString& site) {
  QString base = site;
  while (base.endsWith('/')) base.chop(1);
  QNetworkRequest request(QUrl(base + "/latestversion.txt"));
  // A redirect that would downgrade the connection, such as https to http, is not followed.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(UpdateCheck::kTimeoutMs);
  return request;
}
}  // namespace

void UpdateCheck::start() {
  if (site_.isEmpty()) return;
  const QUrl url(site_);
  // A text without a scheme, such as a bare host name, is rejected before any request is made.
  if (!url.isValid() || url.scheme().isEmpty()) return;
  network_ = new QNetworkAccessManager(this);
  QNetworkReply* reply = network_->head(versionRequest(site_));
  connect(reply, &QNetworkReply::finished, this, [this, reply] { headFinished(reply); });
}

void UpdateCheck::headFinished(QNetworkReply* reply) {
  // The reply is still emitting finished, so it is deleted later from the event loop rather than
  // at once.
  reply->deleteLater();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status != 200) return;  // no message at all
  QNetworkReply* get = network_->get(versionRequest(site_));
  connect(get, &QNetworkReply::finished, this, [this, get] { getFinished(get); });
}

void UpdateCheck::getFinished(QNetworkReply* reply) {
  reply->deleteLater();
  if (reply->error() != QNetworkReply::NoError) return;
  const QByteArray body = reply->readAll();
  // An empty body is passed on as the version text "0".
  const std::string text = body.isEmpty() ? std::string("0") : body.toStdString();
  if (qx::isNewerVersion(text) && notify_) notify_(qx::newVersionMessage(site_.toStdString()));
}

}  // namespace qx::ui
