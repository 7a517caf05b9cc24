// The update check: asks the maker's site for "latestversion.txt" and tells the user when a newer
// version is out. It runs only when a site address is configured, in the background, with a
// short timeout.
#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace qx::ui {

// Where the site address is configured: the key "site" of this file in the per-user config
// folder. Empty or missing = no network request at all.
inline constexpr const char* kSiteSettingsFile = "quarnex_site.ini";
QString configuredSiteAddress(const QString& configFolder);

class UpdateCheck : public QObject {
  Q_OBJECT

 public:
  // `notify` receives the message to show when the site offers a newer version.
  UpdateCheck(QString siteAddress, std::function<void(const std::string&)> notify, QObject* parent = nullptr);

  static constexpr int kTimeoutMs = 4000;

  // HEAD, then GET on success; returns at once. Does nothing without a site address.
  void start();

 private:
  void headFinished(QNetworkReply* reply);
  void getFinished(QNetworkReply* reply);

  QString site_;
  std::function<void(const std::string&)> notify_;
  QNetworkAccessManager* network_ = nullptr;
};

}  // namespace qx::ui
