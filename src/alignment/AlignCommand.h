// The align command ("Auto-align positions && resize", F6, and the button "Do alignment"): aligns
// every marked image once, outward from the middle in two parallel chains, writes each as an "xy"
// file and puts the new files into the image list in place of the unaligned ones.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "alignment/AlignPlan.h"
#include "alignment/QuickTest.h"
#include "app/Host.h"
#include "app/Session.h"

namespace qx {

// "+ Size" ("[Resize during alignment]") and "+ Rotation" ("[Correct rotation w/ alignment]").
struct AlignOptions {
  bool resize = true;
  bool rotation = true;
};

// The texts of the command.
inline constexpr const char* kAlignInProgressCaption = "QUARNEX: Alignment in progress...";
inline constexpr const char* kAlignDoneCaption = "Alignment done.";
inline constexpr const char* kAlignChainErrorPrefix = "Fehler bei der parallelen Ausrichtung: ";
inline constexpr const char* kMarkTwoImagesMessage = "Please load and mark at least 2 images first.";
inline constexpr const char* kAlignCrashTag = "F6-align";

// The caption of the F6 menu item, which follows "[Resize during alignment]".
inline const char* AlignMenuCaption(bool resize) {
  return resize ? "Auto-align positions && resize" : "Auto-align positions (resize= Off)";
}

struct AlignCommandResult {
  // The command ran to its end (result window caption "Alignment done."), also after a chain
  // error or a stop. False when it did nothing (cancelled, too few images).
  bool completed = false;
  std::string chainError;  // the first chain's error message, empty when none
};

// The command proper, after any confirmation (steps 2 to 10): the reference entry is loaded,
// saved unchanged as "xy" + its name and its entry replaced; the progress job "Alignment" runs
// while two pool tasks align the chains (list entries change through the host's main-thread queue
// while this waits); a chain error is logged, ends that chain only and is then shown as
// kAlignChainErrorPrefix + message. Finally the stack records are invalidated. The caller selects
// alignment mode 1x when the result is completed (the button form then selects Off instead).
// Errors before the chains start (the reference cannot be loaded or saved) propagate.
AlignCommandResult alignMarkedImages(Session& session, Host& host, const AlignOptions& options);

// The confirmation of the menu form: shown with the quick test's result and the preset options
// ("Size changes" from 0.33 %, "Rotation " from 0.33 degrees); returns the chosen options, or
// nothing for Cancel.
using AlignConfirm = std::function<std::optional<AlignOptions>(const QuickTestResult& test, const AlignOptions& preset)>;

// `alignMarkedImagesClicked` from the menu or its shortcut: runs the quick test; when it
// succeeds asks `confirm` (Cancel: nothing is done) and stores the chosen options in `options`;
// then runs the command. With fewer than two marked images it shows kMarkTwoImagesMessage.
AlignCommandResult alignMarkedImagesClicked(Session& session, Host& host, AlignOptions& options,
                                               const AlignConfirm& confirm);

// `doAlignmentClicked`: with at least two marked entries runs the command without quick test or
// question; otherwise shows kMarkTwoImagesMessage. The caller sets the mode Off when completed.
AlignCommandResult doAlignmentClicked(Session& session, Host& host, const AlignOptions& options);

// `MakeListboxUpdater`: a procedure for the main thread that replaces entry idx by `entry` unless
// StopRequested is set by then.
std::function<void()> MakeListboxUpdater(Session& session, Host& host, int idx, ListEntry entry);

}  // namespace qx
