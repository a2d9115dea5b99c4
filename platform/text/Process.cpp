#include "platform/text/Process.h"

#include <csignal>

namespace text {
namespace {

void ignoreSignal(int) {}

} // namespace

void prepareProcess()
{
    // A handler that does nothing rather than SIG_IGN: an ignored signal stays ignored
    // across exec, a caught one does not, so the programs this one starts are left as
    // a shell would have started them.
    struct sigaction action {};
    action.sa_handler = ignoreSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace text
