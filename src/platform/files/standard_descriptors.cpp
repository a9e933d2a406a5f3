#include "platform/files/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool outputClosed = false;

} // namespace

void holdStandardDescriptors()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        outputClosed = outputClosed || descriptor == STDOUT_FILENO;
        // The lowest free number is this one: those below it are open by now.
        open("/dev/null", O_RDWR);
    }
}

bool standardOutputWasClosed() { return outputClosed; }
