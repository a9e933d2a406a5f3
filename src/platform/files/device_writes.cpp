/*
 * Writes a whole buffer by looping over partial writes, to a Qt device or to a raw descriptor. For
 * the descriptor form, a scoped guard blocks SIGPIPE on the calling thread and restores the
 * earlier mask on every return.
 */
#include "platform/files/device_writes.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        // A write of zero bytes also counts as failure, so the loop does not spin on a device that
        // takes nothing.
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

namespace {

// Writes with SIGPIPE held back on this thread; the one a write to a closed pipe raised is
// taken before it is let through again.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &before);
    }
    ~PipeSignalHeld()
    {
        const timespec none{};
        // A pending SIGPIPE is taken only when it was unblocked before; otherwise it stays pending
        // as it was. The zero timeout means this only polls and never waits.
        if (raised && !sigismember(&before, SIGPIPE))
            sigtimedwait(&pipe, nullptr, &none);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld &) = delete;
    PipeSignalHeld &operator=(const PipeSignalHeld &) = delete;

    bool raised = false;

private:
    sigset_t pipe;
    sigset_t before;
};

} // namespace

int writeAll(int descriptor, const char *bytes, qint64 size)
{
    PipeSignalHeld held;
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            held.raised = errno == EPIPE;
            return errno;
        }
        bytes += written;
        size -= written;
    }
    return 0;
}
