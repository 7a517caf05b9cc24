// The retouch brushes in the image window: choosing a tool (paintbrush, clone to result, clone
// within image, blur, sharpen, clean background), the strokes of the mouse, the undo pushes, the
// brush outline drawn over the pictures, and finishing an edit from the brush dialog's buttons.
#pragma once
#include <QObject>
#include <QPointer>
#include <QColor>
#include <cstdint>
#include <map>
#include <memory>

#include "app/Host.h"
#include "app/Session.h"
#include "retouch/FinishEdit.h"
#include "retouch/RetouchState.h"
#include "retouch/ui/ScaleBarDialog.h"
#include "retouch/ui/TextDialog.h"
#include "windows/MouseTools.h"

namespace qx::ui {

class ImageWindow;
class ResultWindow;
class PictureView;
class BrushColourDialog;

class RetouchTools : public QObject {
  Q_OBJECT

 public:
  // Registers the tools with the image window. The dialog shows the brush and the clone points;
  // the windows outlive this object.
  RetouchTools(qx::Session& session, qx::Host& host, ImageWindow& imageWindow, ResultWindow& resultWindow,
               BrushColourDialog& brushDialog);
  ~RetouchTools() override;

  qx::RetouchState& state() { return state_; }
  const qx::RetouchState& state() const { return state_; }
  // The blur's random numbers (tests script them).
  void setRandom(qx::RandomBelow random) { random_ = std::move(random); }

  // Whether a brush outline is shown in the image window, and where.
  bool outlineShown() const { return outline_.shown; }
  int outlineX() const { return outline_.x; }
  int outlineY() const { return outline_.y; }

 public Q_SLOTS:
  void setBrushRadius(int r);
  void setBrushColour(const QColor& colour);
  // The clean-background dialog's values and its own brush width.
  void setCleanBackground(const qx::CleanBackgroundSettings& settings);
  void setCleanBackgroundRadius(int r);
  void save();       // "Save with new name": finishes with a new name when the picture was changed
  void overwrite();  // "Overwrite current image"
  void back();       // "Back": discards the edit (the picture keeps its strokes, unsaved)
  void finish(qx::FinishMode mode);

  // The text and scale-bar tools: their dialogs' values, "Save", "Undo" and the ways out.
  void setTextSettings(const TextSettings& settings) { text_ = settings; }
  void setScaleBarSettings(const ScaleBarSettings& settings) { bar_ = settings; }
  void saveDrawing();
  void undoDrawing();
  void textBack();            // " Back": a changed picture is saved under a new name
  void textClosed();          // the close box: discarded
  void scaleBarBack();
  // "Draw clipboard on image": the dialog's "Apply to all marked images", Save, Undo, Back.
  void setPasteAllMarked(bool on) { pasteAllMarked_ = on; }
  void savePaste();
  void undoPaste();
  void pasteBack();

 Q_SIGNALS:
  // A tool other than the rectangle was chosen: the main window's tool panels step aside (and
  // with blur or sharpen the 3D views dialog too).
  void toolChosen(qx::MouseTool tool);
  // A brush changed a picture ("Save result" becomes possible).
  void pictureModified();
  // A tool was chosen that wants the clean-background dialog shown (tool 9) or hidden.
  void cleanBackgroundDialogWanted(bool shown);
  void textDialogWanted(bool shown);
  void scaleBarDialogWanted(bool shown);
  void pasteDialogWanted(bool shown);
  // The selected colour of the clean-background tool was picked with a right click.
  void cleanBackgroundColourPicked(const QColor& colour);
  // An edit was saved under this name (the clean-background dialog shows it too).
  void editSaved(const QString& name);
  // The operation panel of the last main-window operation should open again.
  void operationPanelWanted();

 private:
  class Handler;
  friend class Handler;

  void chosen(qx::MouseTool tool);
  void leftPress(int x, int y);
  void move(int x, int y, bool acting);
  void rightClick(int x, int y);
  void release(int x, int y);
  void resultRightClick(int x, int y, bool release);
  void stroke(int x, int y);
  void drawOutline(int x, int y);
  void eraseOutline();
  void repaintOutlines();

  qx::Session& session_;
  qx::Host& host_;
  QPointer<ImageWindow> image_;
  QPointer<ResultWindow> result_;
  QPointer<BrushColourDialog> dialog_;
  qx::RetouchState state_;
  qx::RandomBelow random_;
  int cleanBackgroundRadius_ = qx::kDefaultBrushRadius;
  TextSettings text_;
  ScaleBarSettings bar_;
  bool pasteAllMarked_ = false;
  std::map<qx::MouseTool, std::unique_ptr<Handler>> handlers_;

  // The outline: centre, radius and the picture generation of each window it was drawn over.
  struct Outline {
    bool shown = false;
    int x = 0, y = 0, r = 0;
    std::uint64_t imageGeneration = 0, resultGeneration = 0;
  } outline_;
};

}  // namespace qx::ui
