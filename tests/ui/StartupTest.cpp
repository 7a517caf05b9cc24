// Start-up extras: the update check against a configured site, and the rename dialog.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <filesystem>

#include "ProgramFixture.h"
#include "app/Session.h"
#include "gui/MainWindow.h"
#include "app/ui/RenameDialog.h"
#include "gui/UpdateCheck.h"
#include "support/TestPaths.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

// A one-file web site on the loopback interface that serves "latestversion.txt".
class VersionSite {
 public:
  // Listens on the loopback address with no port given, so the system picks a free one and
  // address() reports it. Each readable chunk on a connection gets a complete 200 reply, and the
  // method word of that chunk is added to requests.
  explicit VersionSite(QByteArray version) : version_(std::move(version)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QByteArray request = socket->readAll();
          // Keeps the text before the first space, so "GET /latestversion.txt HTTP/1.1" is
          // recorded as "GET"; with no space, indexOf gives -1 and left(-1) keeps the whole
          // request.
          requests << request.left(request.indexOf(' '));
          // Content-Length is the size of the version text for HEAD as well, and the socket is
          // closed after each reply, so every request needs its own connection.
          QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                             QByteArray::number(version_.size()) + "\r\nConnection: close\r\n\r\n";
          // A HEAD reply carries only the headers; any other method also gets the version text as
          // the body.
          if (!request.startsWith("HEAD")) reply += version_;
          socket->write(reply);
          socket->disconnectFromHost();
        });
        // Frees each socket once the peer has gone, so the server does not collect finished
        // connections.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  QString address() const { return QString("http://127.0.0.1:%1/").arg(server_.serverPort()); }
  // Method words in arrival order, which lets the tests check both the count and the order of
  // requests.
  QStringList requests;

 private:
  QTcpServer server_;
  QByteArray version_;
};

class StartupTest : public ProgramTest {
 protected:
  // Writes the site setting into the folders the next start() uses.
  void configureSite(const QString& address) {
    const fs::path config = configFolder();
    QFile file(QString::fromStdString((config / qx::ui::kSiteSettingsFile).string()));
    // ASSERT_TRUE only returns from this helper, so a failed open stops the write here but the
    // calling test still runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("site=" + address.toUtf8() + "\n");
  }
};

TEST_F(StartupTest, ANewerVersionOnTheConfiguredSiteIsAnnounced) {
  VersionSite site("20991231");
  configureSite(site.address());
  start();
  // qWaitFor keeps the event loop running, which the server and the program both need because they
  // share this thread; it gives up after 5000 ms.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.empty(); }, 5000));
  // The check expects a HEAD request first and then a GET.
  EXPECT_EQ(site.requests, (QStringList{"HEAD", "GET"}));
  // rfind(prefix, 0) can only match at position 0, so this is a starts-with test.
  EXPECT_EQ(messages[0].text.rfind("New free version of QUARNEX available! Please", 0), 0u) << messages[0].text;
  EXPECT_NE(messages[0].text.find(site.address().chopped(1).toStdString()), std::string::npos);
}

TEST_F(StartupTest, TheSameVersionStaysSilent) {
  VersionSite site("20261107");
  configureSite(site.address());
  start();
  // Waiting for both requests is not enough on its own, because the program handles the GET reply
  // after the server has recorded it; the extra 50 ms gives any message time to appear.
  ASSERT_TRUE(QTest::qWaitFor([&] { return site.requests.size() == 2; }, 5000));
  QTest::qWait(50);
  EXPECT_TRUE(messages.empty());
}

TEST_F(StartupTest, RenameDialogRenamesMarkedFilesAndSetsThePrefix) {
  const fs::path dir = scratchDir("ui-rename");
  // Two copies of one picture that share the prefix "qn_", both opened at start.
  for (const char* n : {"qn_a.jpg", "qn_b.jpg"}) fs::copy_file(smallSeriesDir() / "layer_1.jpg", dir / n);
  start({QString::fromStdString((dir / "qn_a.jpg").string()), QString::fromStdString((dir / "qn_b.jpg").string())});
  mainWindow().renameMarkedAction->trigger();
  qx::ui::RenameDialog* dialog = program().windows().renameDialog;
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "QUARNEX    Rename marked files");
  EXPECT_EQ(find<QLineEdit>(dialog, "Edold")->text(), "qn");

  // Once the box is ticked, the session prefix follows the new-name field, and an empty field
  // keeps the old prefix.
  find<QCheckBox>(dialog, "CBnewpname")->click();
  EXPECT_EQ(session().naming.resultPrefix, "qn");  // empty newTextEdit keeps "qn"
  QTest::keyClicks(find<QLineEdit>(dialog, "EdNew"), "st");
  EXPECT_EQ(session().naming.resultPrefix, "st");
  // Return in the field confirms: the dialog closes and the marked files on disk are renamed to
  // the new prefix.
  QTest::keyClick(find<QLineEdit>(dialog, "EdNew"), Qt::Key_Return);

  EXPECT_FALSE(dialog->isVisible());
  // Both entries stay marked under their new names.
  EXPECT_EQ(listTexts(), (std::vector<std::string>{"[X] st_a.jpg", "[X] st_b.jpg"}));
  EXPECT_TRUE(fs::exists(dir / "st_a.jpg"));
  EXPECT_FALSE(fs::exists(dir / "qn_a.jpg"));
}

}  // namespace
}  // namespace qxtest
