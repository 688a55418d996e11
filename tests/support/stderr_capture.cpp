#include "support/stderr_capture.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

namespace zovtest {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    const int file = _wopen(widen(folder_.file("stderr.txt")).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                            _S_IREAD | _S_IWRITE);
    if (file < 0) throw std::runtime_error("cannot create the standard-error file");
    saved_ = _dup(2);
    const bool redirected = _dup2(file, 2) == 0;
    _close(file);
    if (!redirected) throw std::runtime_error("cannot redirect standard error");
}

StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    if (saved_ >= 0) {
        _dup2(saved_, 2);
        _close(saved_);
    }
}

std::string StderrCapture::text() const { return folder_.read("stderr.txt"); }

}  // namespace zovtest
