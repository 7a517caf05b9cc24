// The Host of the desktop program: message boxes, event pumping, the main-thread queue and the
// hooks that reach the progress, image, result and InfoBox windows. Tests script its prompts.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "app/Host.h"

class QWidget;

namespace qx::ui {

// One prompt as the user would see it; tests receive these instead of a modal box.
struct MessageRequest {
  enum class Kind { Information, Confirm, Error };
  Kind kind = Kind::Information;
  std::string text;
  qx::Buttons buttons = qx::Buttons::Ok;
  std::string title;
};
using MessageScript = std::function<qx::Answer(const MessageRequest&)>;

// A file dialog request; a script returns the chosen paths (empty = cancelled).
struct FileDialogRequest {
  enum class Kind { OpenFiles, SaveFile };
  Kind kind = Kind::OpenFiles;
  QString title;
  QString folder;
  QString filter;
};
using FileDialogScript = std::function<QStringList(const FileDialogRequest&)>;

class QtHost : public qx::Host {
 public:
  // The title of every message box (the application title).
  static constexpr const char* kBoxTitle = "Q U A R N E X";

  void information(const std::string& text) override;
  qx::Answer confirm(const std::string& text, qx::Buttons buttons) override;
  void errorBox(const std::string& text) override;
  void processEvents() override;
  void postToMainThread(std::function<void()> work) override;

  void jobStarted() override;
  void jobStep(int done, int total) override;
  void jobReady() override;
  void showImage(const qx::Picture& picture, const std::string& caption) override;
  void showResult(const qx::Picture& picture, const std::string& caption) override;
  void showLabelledImage(const qx::Picture& picture, const std::string& label) override;
  void showAnimatedGif(const std::string& path) override;
  void listChanged() override;
  void infoBoxLine(const std::string& line) override;
  void beep() override;

  // File dialogs go through the host too, so tests can answer them.
  QStringList openFiles(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
  QString saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter);

  // Tests: answer prompts and file dialogs without showing anything.
  void setMessageScript(MessageScript script) { messageScript_ = std::move(script); }
  void setFileDialogScript(FileDialogScript script) { fileDialogScript_ = std::move(script); }

  // The windows register here once they exist (the program wires them at start-up).
  struct Hooks {
    std::function<void()> jobStarted;
    std::function<void()> jobReady;
    std::function<void(int, int)> jobStep;
    std::function<void(const qx::Picture&, const std::string&)> showImage;
    std::function<void(const qx::Picture&, const std::string&)> showResult;
    std::function<void(const qx::Picture&, const std::string&)> showLabelledImage;
    std::function<void(const std::string&)> showAnimatedGif;
    std::function<void()> listChanged;
    std::function<void(const std::string&)> infoBoxLine;
    std::function<QWidget*()> dialogParent;
  };
  Hooks& hooks() { return hooks_; }

 private:
  qx::Answer ask(MessageRequest request);
  QWidget* parentWidget() const;

  MessageScript messageScript_;
  FileDialogScript fileDialogScript_;
  Hooks hooks_;
};

}  // namespace qx::ui
