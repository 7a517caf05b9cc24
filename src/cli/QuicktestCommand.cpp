// quarnex-cli quicktest FILE...: the alignment quick test on the given pictures; prints the hint
// line and the alignment mode it would choose.
#include <cstdio>
#include <exception>

#include "alignment/QuickTest.h"
#include "app/FileNames.h"
#include "app/Session.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/ListSession.h"

namespace {

const qxcli::CommandInfo& self();

int runQuicktest(const std::vector<std::string>& args) {
  const qxcli::ArgParser parser(args, {}, {});
  if (!parser.ok()) return qxcli::usageError(self(), parser.error());
  qx::Session session;
  // atLeast 2 turns zero or one path into a usage error before any picture is decoded.
  if (const std::string error = qxcli::fillListWithFiles(session, parser.positional(), 2); !error.empty())
    return qxcli::usageError(self(), error);
  // quiet is fixed to true, because this command takes no --quiet option.
  qxcli::CliHost host({.quiet = true}, &session.job);
  try {
    qx::QuickTestResult r;
    // A false return is reported as fewer than two listed pictures, with exit 1.
    if (!qx::QuickAlignTest(session, r)) return qxcli::commandFailed(self(), "fewer than 2 pictures could be listed");
    std::printf("%s\n", qx::AlignHintText(r).c_str());
    const qx::AutoAlignChoice c = qx::AutomaticAlignChoice(r);
    // The three flags are printed independently: align and rotation set with size unset print
    // "mode: 1x + Rotation", and none set prints "mode: Off".
    std::printf("mode: %s%s%s\n", c.align ? "1x" : "Off", c.size ? " + Size" : "", c.rotation ? " + Rotation" : "");
    return qxcli::kExitOk;
  } catch (const std::exception& e) {
    // Any exception from the test or the choice ends as exit 1 with its message.
    return qxcli::commandFailed(self(), e.what());
  }
}

const qxcli::RegisterCommand reg{
    "quicktest", "measure one pair near the middle and print the alignment hint",
    "usage: quarnex-cli quicktest FILE...\n"
    "Lists the files in the given order (all in one folder), measures the pair of images\n"
    "near the middle of the stack (at half size, with size and rotation) and prints the hint line\n"
    "\"Shift: ...px (...%)  Size: ...%  Rot: ...deg\", then the mode the expert panel would choose:\n"
    "\"mode: Off\", or \"mode: 1x\" with \" + Size\" and \" + Rotation\" where those are needed.\n"
    "Exit codes: 0 ok, 1 a picture failed, 2 bad usage.",
    &runQuicktest};

const qxcli::CommandInfo& self() { return *qxcli::findCommand("quicktest"); }

}  // namespace
