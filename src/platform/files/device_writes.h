#pragma once

#include <QByteArray>
#include <QIODevice>

// Every byte out, or false with the device's error set: a short write (a full disk, a file
// size limit) is tried again to learn why it stopped.
bool writeAll(QIODevice &device, const QByteArray &bytes);

// Every byte out to the file descriptor: 0, or the error that stopped it (a full disk gives
// ENOSPC, a pipe nobody reads any more EPIPE, never the signal that would end the process).
int writeAll(int descriptor, const char *bytes, qint64 size);
