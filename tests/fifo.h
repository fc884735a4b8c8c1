// A FIFO for the tests of writing straight into what is not a regular file, with a reader on
// it in a thread of its own. No test writes to a real device: a FIFO in a directory of the
// test's own stands for one.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace support {

// A FIFO in a directory of the test's own, and a reader on it in a thread of its own: one that
// reads everything until the writer closes, or one that goes away as soon as anything comes.
// The reader opens without waiting for a writer and polls, so that it never hangs on a writer
// that does not come (or that replaced the FIFO with a file); the program it starts does not
// inherit the reader, which would keep the FIFO open for reading after the reader left.
class Fifo {
public:
    Fifo(const QString &path, bool readsAll)
        : path_(QFile::encodeName(path)) {
        if (::mkfifo(path_.constData(), 0600) == 0)
            fd_ = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0)
            reader_ = std::thread([this, readsAll] { read(readsAll); });
    }
    ~Fifo() { finish(); }
    Fifo(const Fifo &) = delete;
    Fifo &operator=(const Fifo &) = delete;

    bool made() const { return fd_ >= 0; }
    // Whether the name still leads to a FIFO.
    bool stillAFifo() const {
        struct stat found {};
        return ::lstat(path_.constData(), &found) == 0 && S_ISFIFO(found.st_mode);
    }
    // What the reader took, once the writer is done.
    QByteArray finish() {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        return read_;
    }

private:
    // Until the writer has come and gone (POLLHUP), or the test gives up waiting.
    void read(bool readsAll) {
        char buffer[65536];
        for (;;) {
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, 50) > 0) {
                if (!readsAll && (wait.revents & (POLLIN | POLLHUP)))
                    break;
                const ssize_t n = ::read(fd_, buffer, sizeof buffer);
                if (n > 0)
                    read_.append(buffer, n);
                else if (wait.revents & POLLHUP)
                    break;
            } else if (stop_) {
                break;
            }
        }
        ::close(fd_);
    }

    QByteArray path_;
    int fd_ = -1;
    std::atomic<bool> stop_ = false;
    std::thread reader_;
    QByteArray read_;
};

} // namespace support
