// quarnex-cli stack [options] FILE...: focus-stacks the files in the given order and writes the
// result (and, if asked, the depth map) beside them under the program's result names.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <algorithm>
#include <malloc.h>
#include <set>
#include <string>
#include <vector>

#include "app/DecimalText.h"
#include "app/Session.h"
#include "app/ResultNaming.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/ListSession.h"
#include "imaging/TaskPool.h"
#include "stacking/DoStacking.h"
#include "stacking/StackParameters.h"
#include "imaging/codecs/ImageIO.h"
#include "views3d/DepthRecordFile.h"

namespace {

const qxcli::CommandInfo& self();

constexpr int kMaxWorkers = 8;

// Progress on stderr: a bar of the layers merged so far, the elapsed time and an estimate of the
// time left, rewritten in place.
class StackHost : public qxcli::CliHost {
 public:
  StackHost(qxcli::CliHostOptions options, const qx::JobControl* job) : CliHost(options, job), quiet_(options.quiet) {}

  void jobStarted() override { start_ = Clock::now(); }
  void jobStep(int done, int total) override {
    if (quiet_ || total <= 0) return;
    done_ = done;
    total_ = total;
    const double elapsed = seconds();
    if (done < total)
      draw(qx::decimalText(elapsed) + " s, about " +
           qx::decimalText(done > 0 ? elapsed * (total - done) / done : 0.0) + " s left");
    else
      draw(qx::decimalText(elapsed) + " s, finishing");
  }
  void jobReady() override {
    if (open_) {
      draw(qx::decimalText(seconds()) + " s");
      std::fputc('\n', stderr);
    }
    open_ = false;
  }
  void errorBox(const std::string& text) override {
    jobReady();
    CliHost::errorBox(text);
  }

 private:
  using Clock = std::chrono::steady_clock;
  double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  // "Stacking [######......] 3/10 layers  <tail>", rewritten in place.
  void draw(const std::string& tail) {
    const int width = 30;
    const int filled = total_ > 0 ? done_ * width / total_ : 0;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(width - filled), '.');
    std::fprintf(stderr, "\rStacking [%s] %d/%d layers  %-32s", bar.c_str(), done_, total_, tail.c_str());
    std::fflush(stderr);
    open_ = true;
  }

  bool quiet_;
  int done_ = 0, total_ = 0;
  bool open_ = false;
  Clock::time_point start_ = Clock::now();
};

// Ctrl+C asks the running stack to stop after the current layer, as the stop button does.
std::atomic<std::atomic<bool>*> stopFlag{nullptr};
extern "C" void onInterrupt(int) {
  if (std::atomic<bool>* flag = stopFlag.load()) flag->store(true);
}

struct InterruptGuard {
  explicit InterruptGuard(std::atomic<bool>& flag) {
    stopFlag.store(&flag);
    previous = std::signal(SIGINT, onInterrupt);
  }
  ~InterruptGuard() {
    std::signal(SIGINT, previous);
    stopFlag.store(nullptr);
  }
  void (*previous)(int) = SIG_DFL;
};

// Every layer is decoded into a fresh picture of the same size, and freed after its merge. Left to
// the defaults, the allocator maps each such block anew from the kernel and unmaps it on free, so
// every layer pays for some 18000 page faults of zero-filled memory (about a third of its decode
// time at 24 megapixels). Keeping large blocks in one reusable heap avoids that; the peak stays
// the same because the blocks are reused, not added.
void keepLargeBlocksForReuse() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// The stacking parameters from the options, the number options read exactly as the expert panel
// reads its fields. Returns an error text for a bad option.
std::string readParameters(const qxcli::ArgParser& parser, qx::StackParameters& params) {
  qx::StackParameterTexts texts;
  for (const qx::StackFieldRule& field : qx::kStackFields)
    if (auto text = parser.value(field.option)) texts[field.field] = *text;
  qx::StackParameters options;
  options.saveDepthMap = parser.flag("save-depth-map");
  options.exportSteps = parser.flag("export-steps");
  // Size and rotation correction are asked for, as with quarnex-cli align; shift is always corrected.
  options.resizeAlign = parser.flag("size");
  options.rotationAlign = parser.flag("rotation");
  if (auto skip = parser.value("skip")) {
    auto v = qx::parseSkipCount(*skip);
    if (!v) return "--skip must be 0, 1, 2, 4 or 9";
    options.skipCount = *v;
  }
  if (auto bg = parser.value("background")) {
    if (!qx::parseBackground(*bg, options.backgroundMode, options.backgroundColour))
      return "--background must be mean, darkest, brightest, darkbright, last or colour:RRGGBB";
  }
  if (auto align = parser.value("align")) {
    auto mode = qx::parseAlignMode(*align);
    if (!mode) return "--align must be off, 1x or 2x";
    options.alignMode = *mode;
  }
  try {
    params = qx::readStackParameters(texts, options);
  } catch (const qx::ParameterError& e) {
    return e.what();
  }
  return {};
}

// How the stack runs: no overlay (there is no image window) and the pending layers. More than 8
// pending layers only add memory (each holds a decoded picture) without adding speed.
std::string readRunOptions(const qxcli::ArgParser& parser, qx::StackRunOptions& run) {
  run.showOverlay = false;
  if (auto w = parser.value("workers")) {
    auto v = qx::trimmedFieldInteger(*w);
    if (!v || *v < 1 || *v > kMaxWorkers) return "--workers must be a number from 1 to " + std::to_string(kMaxWorkers);
    run.workerCount = *v;
  }
  return {};
}

// The list of files (all marked) and the naming options.
std::string prepareSession(const qxcli::ArgParser& parser, const qx::StackParameters& params, qx::Session& session) {
  if (std::string error = qxcli::fillListWithFiles(session, parser.positional(), 2); !error.empty()) return error;
  // "original" (the default) keeps the format the first file gives; the others are fixed formats.
  if (parser.value("save-as").value_or("original") != "original") {
    if (std::string error = qxcli::applySaveAs(session, parser); !error.empty()) return error + " (or original)";
  }
  qx::NamingState& naming = session.naming;
  if (auto prefix = parser.value("prefix")) {
    if (std::string problem = qx::resultPrefixProblem(*prefix); !problem.empty()) return "--prefix: " + problem;
    naming.resultPrefix = *prefix;
  }
  naming.addOriginalName = parser.flag("original-name");
  naming.nameWithTimeStamp = parser.flag("time-stamp");
  naming.saveDepthMap = params.saveDepthMap;
  return {};
}

int reportOutcome(const qx::StackReport& report) {
  switch (report.outcome) {
    case qx::StackOutcome::Done:
      for (const std::string& path : report.written) std::printf("%s\n", path.c_str());
      return qxcli::kExitOk;
    case qx::StackOutcome::Stopped:
      std::fprintf(stderr, "quarnex-cli stack: stopped; nothing written\n");
      return 130;
    case qx::StackOutcome::NothingToDo:
      return qxcli::usageError(self(), "stacking needs at least 2 files");
    case qx::StackOutcome::Failed:
      break;
  }
  return qxcli::kExitFailed;
}

// --save-depth-record: the stack's depth record beside the result, losslessly as PNG, named like
// the depth map with "rec" for "map" (qnrec_rad3_sm3_sup15.png). Written after the stack's own
// files, which it leaves as they are. Returns the exit code.
int saveDepthRecord(qx::Session& session, const qx::StackParameters& params, const qx::StackReport& report) {
  const std::string resultName = report.written.empty() ? std::string() : report.written.front().substr(session.currentFolder.size());
  const std::string name =
      qx::depthRecordFileName(resultName, qx::resultNameParameters(params), session.naming.saveAsExtension);
  if (name.empty() || session.stack.depthRecord.empty())
    return qxcli::commandFailed(self(), "the depth record could not be named after the result " + resultName);
  const std::string path = session.currentFolder + name;
  try {
    qx::writeImage(qx::depthRecordForFile(session.stack.depthRecord), path, qx::ImageFormat::Png);
  } catch (const std::exception& e) {
    return qxcli::commandFailed(self(), e.what());
  }
  std::printf("%s\n", path.c_str());
  return qxcli::kExitOk;
}

int runStack(const std::vector<std::string>& args) {
  std::set<std::string> valued = {"skip", "background", "save-as", "prefix", "workers", "align"};
  for (const qx::StackFieldRule& field : qx::kStackFields) valued.insert(field.option);
  const qxcli::ArgParser parser(
      args, {"export-steps", "save-depth-map", "save-depth-record", "original-name", "time-stamp", "quiet", "size", "rotation"}, valued);
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  if (parser.positional().size() < 2) return qxcli::usageError(self(), "stacking needs at least 2 files");

  qx::StackParameters params;
  qx::StackRunOptions run;
  qx::Session session;
  std::string error = readParameters(parser, params);
  if (error.empty()) error = readRunOptions(parser, run);
  if (error.empty()) error = prepareSession(parser, params, session);
  if (!error.empty()) return qxcli::usageError(self(), error);

  qxcli::CliHostOptions hostOptions;
  hostOptions.quiet = parser.flag("quiet");
  StackHost host(hostOptions, &session.job);
  keepLargeBlocksForReuse();
  InterruptGuard guard(session.job.stopRequested);
  const qx::StackReport report = qx::DoStacking(session, host, params, run);
  const int code = reportOutcome(report);
  if (code != qxcli::kExitOk || !parser.flag("save-depth-record")) return code;
  return saveDepthRecord(session, params, report);
}

// "A, B and C".
std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (std::size_t i = 0; i < words.size(); ++i) s += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
  return s;
}

// What becomes of option texts that are not numbers, as the field table says.
std::string notANumberRule() {
  std::vector<std::string> otherFallbacks, mustBeNumbers;
  for (const qx::StackFieldRule& field : qx::kStackFields) {
    const std::string option = std::string("--") + field.option;
    if (!field.fallback) mustBeNumbers.push_back(option);
    else if (*field.fallback != field.defaultValue) otherFallbacks.push_back(option + " to " + std::to_string(*field.fallback));
  }
  std::string rule = "fall back to the field's default";
  for (const std::string& f : otherFallbacks) rule += ", " + f;
  if (!mustBeNumbers.empty()) rule += "; " + joined(mustBeNumbers) + " must be numbers";
  return rule;
}

std::string usage() {
  std::string text =
      "usage: quarnex-cli stack [options] FILE...\n"
      "Stacks the files in the given order (the first is the top of the stack; all in one folder) and\n"
      "writes the result beside them, e.g. qnstk_rad3_sm3_sup15.jpg, printing each path written.\n"
      "Option values are read as the expert panel reads its fields (texts that are not numbers\n" +
      notANumberRule() + "):\n";
  for (const qx::StackFieldRule& field : qx::kStackFields) {
    std::string option = std::string("--") + field.option + " N";
    option.resize(std::max<std::size_t>(option.size() + 1, 20), ' ');  // the column of the lines below
    text += "  " + option + field.help + " (" + qx::defaultText(field.field) + ")\n";
  }
  text +=
      "  --skip N            stack 1 image, skip N: 0, 1, 2, 4 or 9 (0)\n"
      "  --background MODE   mean, darkest, brightest, darkbright, last or colour:RRGGBB (mean)\n"
      "  --align off|1x|2x   1x: align each layer to its predecessor while stacking; 2x: first write\n"
      "                      aligned xy files (as quarnex-cli align does), then stack those with 1x (off)\n"
      "  --size              when aligning: also correct size changes (focus breathing)\n"
      "  --rotation          when aligning: also correct rotation\n"
      "  --export-steps      write step_001.bmp ... after each merged layer\n"
      "  --save-depth-map    also write the colour-coded depth map (qnmap_...)\n"
      "  --save-depth-record also write the depth record losslessly as PNG (qnrec_..., red = depth,\n"
      "                      blue = score, green 0), for quarnex-cli views3d\n"
      "  --save-as FORMAT    original, bmp, jpg, gif or png (original: as the first file)\n"
      "  --prefix TEXT       result prefix (qn)\n"
      "  --original-name     add the first file's name to the result names\n"
      "  --time-stamp        put a five-character time stamp in front of the names\n"
      "  --workers N         contrast maps computed ahead at most (processors - 1, 1..8)\n"
      "  --quiet             no progress bar\n"
      "Ctrl+C stops after the current layer and writes nothing.\n"
      "Exit codes: 0 written, 1 failed (message on stderr, nothing written), 2 bad usage, 130 stopped.";
  return text;
}

const qxcli::RegisterCommand reg{"stack", "focus-stack pictures into one sharp result (and a depth map)", usage(),
                                 &runStack};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("stack"); }

}  // namespace
