/*
 * Turns the stacked picture and its depth record into 3D views. runViews3d refuses a run through
 * an information or error box when marked images, the stack or the projection inputs are lacking,
 * opens the interactive 3D window for interactive projection, and otherwise hands over to a
 * Views3dRun whose exceptions end as one error box. Views3dRun::run sizes the progress job, makes
 * its own depth record copy, then calls pass until the repeat count, the stepwise switch or the
 * stop flag ends the series. Each pass rereads the field values, may shade the colours with relief
 * noise, renders the right and left views by projection or hologram stacking, writes them in the
 * chosen stereo layout and, when stepwise, advances the chosen axis field. The fields belong to
 * the caller and are changed in place, so the angles and background a pass leaves are what the
 * next pass and the dialog see.
 */
#include "views3d/Views3dGenerator.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/DecimalText.h"
#include "app/ImageFiles.h"
#include "app/ResultNaming.h"
#include "app/ScopedJob.h"
#include "imaging/codecs/AtomicFile.h"
#include "imaging/pixel/ReliefNoise.h"
#include "views3d/Hologram.h"
#include "views3d/Projection.h"
#include "views3d/RockingGif.h"
#include "views3d/StereoLayouts.h"
#include "views3d/ViewNames.h"
#include "views3d/Views3dFieldValues.h"

namespace qx {

namespace {

// The largest pictures the projection handles (16-bit row numbers and byte offsets within a row).
constexpr int kMaxViewWidth = 21845;
constexpr int kMaxViewHeight = 65535;

// A run that cannot go on: the message is shown as an error box, nothing more is written.
class Views3dRunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Formats a size as width, " x ", height, e.g. "640 x 480", for the messages below.
std::string sizeText(const Picture& p) { return std::to_string(p.width()) + " x " + std::to_string(p.height()); }

// Why the stacked picture and its records cannot be projected; empty when they can.
std::string projectionInputProblem(const StackRecords& stack, const Views3dFields& fields) {
  // The checks run in this order and only the first failing one is reported.
  if (stack.resultImage.empty()) return "There is no stacked picture to make 3D views of.";
  if (stack.depthRecord.empty()) return "There is no depth record for the stacked picture.";
  // Width and height must both match exactly; a depth record one row short is refused here rather
  // than read past its end.
  if (stack.depthRecord.width() != stack.resultImage.width() ||
      stack.depthRecord.height() != stack.resultImage.height())
    return "The depth record (" + sizeText(stack.depthRecord) + ") does not match the stacked picture (" +
           sizeText(stack.resultImage) + ").";
  // Only the stacked picture is measured: the equal-size check above already holds the depth
  // record to the same size.
  if (stack.resultImage.width() > kMaxViewWidth || stack.resultImage.height() > kMaxViewHeight)
    return "3D views are made of pictures up to 21845 pixels wide and 65535 rows high; the stacked picture is " +
           sizeText(stack.resultImage) + ".";
  // The depth map picture is checked only with relief ticked, since only ReliefNoise reads it.
  if (fields.relief && (stack.depthMapImage.width() != stack.resultImage.width() ||
                        stack.depthMapImage.height() != stack.resultImage.height()))
    return "Relief needs the depth map picture (" + sizeText(stack.depthMapImage) +
           ") in the size of the stacked picture (" + sizeText(stack.resultImage) + ").";
  return {};
}

// A name already in the list keeps its place and the host is not notified; only a new name goes to
// position 0 and triggers listChanged.
void insertAtTopIfNew(Session& session, Host& host, const std::string& name) {
  if (!session.list.isNewEntry(name)) return;
  session.list.insert(0, {name, false});
  host.listChanged();
}

// One run of "Go" after its checks.
class Views3dRun {
 public:
  // The flags below are fixed for the whole run; only the field texts change between passes.
  Views3dRun(Session& session, Host& host, Views3dDisplay& display, Views3dFields& fields,
             const Views3dContext& context, HoloCloud& cloud)
      : session_(session), host_(host), display_(display), fields_(fields), context_(context), cloud_(cloud) {
    hologram_ = fields.method == Views3dMethod::Hologram;
    interactiveHologram_ = hologram_ && fields.interactive;
    // Interactive hologram runs never make a stereo pair, even with "Stereo" ticked.
    stereo_ = fields.stereo && !interactiveHologram_;
    threshold_ = projectionThreshold(context.minContrastText);
    decimalComma_ = session.locale.decimalComma;
  }

  void run() {
    // The prefix is checked before the job starts, so a bad prefix leaves nothing written and no
    // progress shown.
    if (std::string problem = resultPrefixProblem(session_.naming.resultPrefix); !problem.empty())
      throw Views3dRunError("Result prefix: " + problem);
    // Without stepwise rotation the series is one pass, whatever the Repeats field holds.
    const int repeats = fields_.stepwise ? fieldWholeNumber(fields_.repeats, "Repeats", 0, 9999) : 0;
    // A hologram pass counts one progress step per marked image plus one. Example: 5 marked images
    // and 6 repeats give 6 x 7 = 42 steps; a projection run with 6 repeats gives 7.
    const int perPass = hologram_ ? session_.markedCount() + 1 : 1;
    // The total is capped at 65535 steps, and the progress call below is capped the same way, so
    // it never goes past the total.
    const int total = std::min(perPass * (repeats + 1), 65535);
    display_.bringResultToFront();
    ScopedJob job(session_.job, host_, "Generating 3D views", total);
    settleOriginalSaveFormat(session_);
    // Hologram runs do not read depth_, so the copy is made only for projection, once per run
    // rather than once per pass.
    if (!hologram_) prepareDepthRecord();
    // The counter doubles as the step number in file names. With 6 repeats the passes run for
    // counters 0..6; after counter 6 the pass returns 6, which is less than 7, so the loop ends
    // after 7 passes.
    for (int counter = 0;; ++counter) {
      const int passRepeats = pass(counter);
      host_.jobStep(std::min((counter + 1) * perPass, total), total);
      if (passRepeats < counter + 1 || !fields_.stepwise || session_.job.stop()) break;
    }
  }

 private:
  // Step 5: the run's copy of the depth record; with "Bottom" and the "Mean" background, the
  // background (score below T) at rows 3..H-3, columns 3..W-4 gets depth value 255. The session's
  // record is never changed.
  void prepareDepthRecord() {
    // Every pass projects with this copy, which keeps the session's record unchanged however the
    // background rows are marked.
    depth_ = session_.stack.depthRecord;
    // Any other combination keeps the record as it is.
    if (fields_.meanDepth != MeanBackgroundDepth::Bottom || fields_.background == ProjectionBackground::Colour) return;
    const int w = depth_.width();
    const int h = depth_.height();
    // Example: a 10 x 10 record marks rows 3..7 and columns 3..6; the border a few pixels wide is
    // left alone.
    for (int y = 3; y <= h - 3 && y < h; ++y) {
      std::uint8_t* row = depth_.row(y);
      for (int x = 3; x <= w - 4; ++x)
        if (row[3 * x] < threshold_) row[3 * x + 2] = 255;
    }
  }

  // One pass; returns the repeat count it read (0 without stepwise rotation).
  int pass(int counter) {
    const StackRecords& stack = session_.stack;
    // The values are reread from the fields at every pass, so a step made by the previous pass is
    // taken up here.
    const Views3dPassValues values = readPassValues(fields_, stereo_);
    Picture colourSource = stack.resultImage;
    // The relief branch also runs for hologram runs, which skip the noise but still get the grey
    // background below.
    if (fields_.relief) {
      // The shading only shows in projected views: hologram runs take their colours from the series.
      std::mt19937 random;  // the same texture at every pass
      if (!hologram_)
        ReliefNoise(colourSource, stack.depthMapImage, values.reliefStrength, values.reliefDensity,
                    values.reliefOverlay, random);
      // Written into the caller's fields, so relief leaves the background on Colour with mid grey
      // for the later passes and for the dialog.
      fields_.background = ProjectionBackground::Colour;
      fields_.backgroundColour = Rgb{0x7F, 0x7F, 0x7F};
    }
    // The angle fields are brought in line before projectionSettings reads them, so each pass
    // projects with the wrapped angles.
    checkAngleFields(fields_, decimalComma_);
    const ProjectionSettings settings =
        projectionSettings(fields_, values, stereo_, threshold_, stack.stackImageCount);

    Picture right, left;
    if (hologram_) {
      HologramRun run;
      run.fields = &fields_.hologram;
      run.projection = settings;
      run.interactive = interactiveHologram_;
      run.preferValue = context_.preferValue;
      run.patchValue = context_.patchValue;
      run.yText = fields_.y;
      HologramViews views = runHologram(session_, host_, display_, run, cloud_);
      // An error from hologram stacking ends the whole run; nothing is written for this pass.
      if (!views.error.empty()) throw Views3dRunError(views.error);
      // Stopped between layers: the views are not a finished result; nothing is written and the
      // series ends (the stop flag stays set).
      if (views.stopped) return values.repeats;
      right = std::move(views.right);
      left = std::move(views.left);
    } else {
      // Projection reads the run's depth copy, not the session's record.
      ProjectionViews views = renderProjection(colourSource, depth_, stack.backgroundImage, settings);
      if (!views.error.empty()) throw Views3dRunError(views.error);
      right = std::move(views.right);
      left = std::move(views.left);
    }

    // Interactive hologram runs write no file; their result is the point cloud.
    if (!interactiveHologram_) writeOutput(right, left, values, counter);

    // The axis is stepped only while passes remain, so the last pass leaves the angle it was
    // projected with. Example: Y 0, step 5, 2 repeats: passes at 0, 5 and 10, and Y stays at 10.
    if (fields_.stepwise && counter < values.repeats) {
      std::string& axisField = fields_.axis == RotationAxis::X   ? fields_.x
                               : fields_.axis == RotationAxis::Y ? fields_.y
                                                                 : fields_.z;
      const char* axisName = fields_.axis == RotationAxis::X ? "X" : fields_.axis == RotationAxis::Y ? "Y" : "Z";
      // The new angle is written back with the user's decimal separator, so the dialog can show it
      // again as typed text.
      axisField = plainNumberText(fieldNumber(axisField, axisName) + values.step, decimalComma_);
      checkAngleFields(fields_, decimalComma_);
    }
    if (!interactiveHologram_) display_.bringResultToFront();
    // Lets the windows repaint and a stop request reach the job flag before the loop checks it.
    host_.processEvents();
    return values.repeats;
  }

  std::string nameText(double theta, int counter) const {
    ViewNameParts parts;
    parts.fields = &fields_;
    parts.hologram = hologram_;
    parts.patchValue = context_.patchValue;
    parts.preferValue = context_.preferValue;
    // The step number is only part of the name in a stepwise series, so single runs get plain
    // names.
    if (fields_.stepwise) parts.stepCounter = counter;
    parts.saveAsExtension = session_.naming.saveAsExtension;
    parts.decimalComma = decimalComma_;
    return viewNameText(parts, theta);
  }

  // savePicture returns the name it actually wrote, which is what gets listed and returned.
  std::string save(const Picture& picture, const std::string& name) {
    const std::string written = savePicture(session_, picture, name, {nullptr, true});
    insertAtTopIfNew(session_, host_, written);
    return written;
  }

  void writeOutput(const Picture& right, const Picture& left, const Views3dPassValues& values, int counter) {
    const std::string& prefix = session_.naming.resultPrefix;
    const int w = right.width();
    const int h = right.height();
    // Single and composed views are named after the Y angle.
    const double y = fieldNumber(fields_.y, "Y");  // the Y field as checknumbers left it
    // Without stereo the right view alone is the result.
    if (!stereo_) {
      save(right, prefix + nameText(y, counter));
      display_.showResultView(right, {}, ResultZoomRule::Keep, w, h);
      return;
    }
    const bool sideBySidePair = fields_.layout == StereoLayout::RL || fields_.layout == StereoLayout::LR;
    const bool rl = fields_.layout == StereoLayout::RL;
    // Interlaced side-by-side pairs are shown live and no file is written.
    if (sideBySidePair && fields_.interlaced) {
      display_.startInterlaced(rl ? right : left, rl ? left : right, "QUARNEX: stereo lines (live)");
      return;
    }
    // Every composed layout is saved under prefix + layout code + view name and shown with that
    // file name in the caption.
    auto showComposed = [&](const Picture& picture, const std::string& code, ResultZoomRule zoom) {
      const std::string written = save(picture, prefix + code + nameText(y, counter));
      display_.showResultView(picture, "QUARNEX: " + written, zoom, w, h);
    };
    switch (fields_.layout) {
      case StereoLayout::Anaglyph:
        showComposed(composeAnaglyph(left, right, session_.options.anaglyphMode), kAnaglyphCode,
                     ResultZoomRule::FitIfSmaller);
        break;
      case StereoLayout::RL:
      case StereoLayout::LR:
        if (fields_.overUnder)
          // [RL] with [--]: LeftView on top, RightView below; [LR] with [--] the other way round.
          showComposed(rl ? composeOverUnder(left, right) : composeOverUnder(right, left), rl ? "RoL_" : "LoR_",
                       ResultZoomRule::Full);
        else
          showComposed(rl ? composeSideBySide({&right, &left}) : composeSideBySide({&left, &right}),
                       rl ? "RL_" : "LR_", ResultZoomRule::Fit);
        break;
      case StereoLayout::RLR:
        // The middle view is shared by both eye pairs, so the picture is three views wide.
        showComposed(composeSideBySide({&right, &left, &right}), "RLR_", ResultZoomRule::Fit);
        break;
      case StereoLayout::LRL:
        showComposed(composeSideBySide({&left, &right, &left}), "LRL_", ResultZoomRule::Fit);
        break;
      case StereoLayout::Panel:
        // Saved with the code RLLR_ and shown at full size when it fits, else reduced.
        showComposed(composeCombinedPanel(right, left), "RLLR_", ResultZoomRule::FitIfSmaller);
        break;
      case StereoLayout::TwoFiles:
      case StereoLayout::RockingGif:
        // Two files and Rocking GIF share the paired writing; only Rocking GIF goes on to the GIF.
        writeTwoFiles(right, left, values, counter);
        break;
    }
  }

  // "[R]+[ L]": RightView as prefix + text(theta2), LeftView as prefix + text(theta1), written
  // together or not at all; then, for "Rocking gif", the GIF of the two.
  void writeTwoFiles(const Picture& right, const Picture& left, const Views3dPassValues& values, int counter) {
    const std::string& prefix = session_.naming.resultPrefix;
    const bool rocking = fields_.layout == StereoLayout::RockingGif;
    const std::string rightBuilt = prefix + nameText(values.theta2, counter);
    const std::string leftBuilt = prefix + nameText(values.theta1, counter);
    // The two names are equal when both angles give the same text, and one file would then
    // overwrite the other.
    if (rightBuilt == leftBuilt)
      throw Views3dRunError("Both views would be written as " + rightBuilt +
                            ": two files and the rocking GIF need a viewing angle other than 0.");

    RockingGifFrames frames;
    frames.leftBuiltName = leftBuilt;
    std::string rightFile, leftFile;
    {
      // With GIF as the output format the GIF would be written over its own L frame (same name);
      // the frames, which go again at once, are then written as PNG.
      std::optional<std::string> savedExtension;
      // The format is switched only for the frames of a rocking GIF; plain two-file runs keep GIF.
      if (rocking && session_.naming.saveAsExtension == ".gif") {
        savedExtension = session_.naming.saveAsExtension;
        setSaveAsOption(session_, ".png");
      }
      // The destructor restores the saved extension on leaving the block, also when savePicture or
      // commit throws.
      struct RestoreExtension {
        Session& session;
        std::optional<std::string>& extension;
        ~RestoreExtension() {
          if (extension) setSaveAsOption(session, *extension);
        }
      } restore{session_, savedExtension};
      // Both saves go into one set, so commit puts both files in place or neither.
      AtomicFileSet files;
      rightFile = savePicture(session_, right, rightBuilt, {&files, true});
      leftFile = savePicture(session_, left, leftBuilt, {&files, true});
      try {
        files.commit();
      } catch (const std::exception& e) {
        // A failed commit is reported against the right view's path.
        throw ImageError(session_.pathOf(rightFile), e.what());
      }
    }
    frames.rightFile = rightFile;
    frames.leftFile = leftFile;
    // Whether each frame was listed is recorded before anything is inserted, so the GIF writer
    // knows which entries it may drop.
    frames.rightWasListed = !session_.list.isNewEntry(rightFile);
    frames.leftWasListed = !session_.list.isNewEntry(leftFile);
    // For a rocking GIF the frames are not listed here; the GIF writer gets the listing state in
    // frames.
    if (!rocking) {
      insertAtTopIfNew(session_, host_, rightFile);
      insertAtTopIfNew(session_, host_, leftFile);
    }
    display_.showImageView(right, "QUARNEX: " + rightFile);
    display_.showResultView(left, "QUARNEX: " + leftFile, ResultZoomRule::Keep, left.width(), left.height());
    // The result window takes the image window's zoom, so the two views are seen at the same
    // scale.
    display_.resultTakesImageZoom();
    if (rocking) writeRockingGif(session_, host_, display_, frames, context_.gifDisplayMs);
  }

  Session& session_;
  Host& host_;
  Views3dDisplay& display_;
  Views3dFields& fields_;
  const Views3dContext& context_;
  HoloCloud& cloud_;
  bool hologram_ = false;
  bool interactiveHologram_ = false;
  bool stereo_ = false;
  // Replaced in the constructor by the expert panel's minimum contrast.
  int threshold_ = 15;
  bool decimalComma_ = false;
  Picture depth_;  // the run's copy of the depth record (DepthBackup's counterpart)
};

}  // namespace

// The checks run in this order. Each refusal shows its message and returns false before anything
// is changed or written.
bool runViews3d(Session& session, Host& host, Views3dDisplay& display, Views3dFields& fields,
                const Views3dContext& context, HoloCloud& cloud) {
  const StackRecords& stack = session.stack;
  const bool hologram = fields.method == Views3dMethod::Hologram;
  // Hologram stacking needs at least two marked images.
  if (hologram && session.markedCount() < 2) {
    host.information(kMissingMarkedImagesText);
    return false;
  }
  if (!stack.resultExists || !stack.depthMapExists) {
    host.information(kNoStackForViewsText);
    return false;
  }
  // The size and depth checks apply to projection only; hologram runs take their pictures from the
  // marked series.
  if (!hologram) {
    if (const std::string problem = projectionInputProblem(stack, fields); !problem.empty()) {
      host.errorBox(problem);
      return false;
    }
    if (fields.interactive) {
      // Interactive projection opens the 3D window and returns at once: no run, no files and no
      // change to the fields.
      if (!display.openInteractive3D(stack.resultImage, stack.depthRecord, 25)) {
        host.information(kNoInteractive3DText);
        return false;
      }
      return true;
    }
  }
  // Any std::exception from the run, its own errors included, ends as one error box and false;
  // files committed by earlier passes stay.
  try {
    Views3dRun(session, host, display, fields, context, cloud).run();
  } catch (const std::exception& e) {
    host.errorBox(e.what());
    return false;
  }
  return true;
}

}  // namespace qx
