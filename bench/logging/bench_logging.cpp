// One clear log line through C_ZOVLog into a file logger, against fprintf and
// fflush of the same line into a file of its own. Both run in alternating
// batches in one process, so that the machine's noise falls on both alike.
// Prints the median time per line of each and their ratio.
#include <windows.h>
#include <share.h>
#include <zovservices.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using zovbench::median;
using zovbench::nowMicroseconds;
using zovbench::utf8;

constexpr char kCategory[] = "NLXService";
constexpr char kArgsFormat[] = "%s %d";
constexpr char kMessage[] = "value for key %s read from the master store with result %d";
constexpr char kKey[] = "DefaultDriverPayload";

}  // namespace

int main(int argc, char** argv) {
    const int batches = argc > 1 ? atoi(argv[1]) : 41;
    const int linesPerBatch = argc > 2 ? atoi(argv[2]) : 200;
    SetEnvironmentVariableA("ZOVLogLevel", nullptr);
    SetEnvironmentVariableA("ZOVLogFormat", nullptr);

    const std::wstring logPath = zovbench::tempPath(L"zov bench logger.log");
    const std::wstring plainPath = zovbench::tempPath(L"zov bench fprintf.log");
    DeleteFileW(logPath.c_str());
    DeleteFileW(plainPath.c_str());

    ZOVLoggingServiceRef service = C_ZOVLoggingServiceCreateWithID(nullptr);
    ZOVLoggerRef logger = C_ZOVLoggerCreateFileLoggerWithPathAndSize(utf8(logPath).c_str(), -1);
    if (!service || !logger) {
        fprintf(stderr, "cannot set up the file logger\n");
        return 1;
    }
    C_ZOVLoggingServiceAddLogger(service, logger);
    C_ZOVRelease(logger);
    FILE* plain = _wfsopen(plainPath.c_str(), L"at", _SH_DENYNO);
    if (!plain) {
        fprintf(stderr, "cannot open the plain file\n");
        return 1;
    }

    // The same line as the logger's, time and process id included.
    const std::string plainFormat = std::string("%s [%d]  ") + kCategory + ": " + kMessage + "\n";
    const int pid = static_cast<int>(GetCurrentProcessId());

    std::vector<double> loggerTimes, plainTimes;
    for (int batch = 0; batch < batches; ++batch) {
        double start = nowMicroseconds();
        for (int i = 0; i < linesPerBatch; ++i) C_ZOVLog(service, kCategory, 4, kArgsFormat, kMessage, kKey, i);
        loggerTimes.push_back((nowMicroseconds() - start) / linesPerBatch);

        start = nowMicroseconds();
        for (int i = 0; i < linesPerBatch; ++i) {
            char stamp[32];
            time_t t = time(nullptr);
            strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", localtime(&t));
            fprintf(plain, plainFormat.c_str(), stamp, pid, kKey, i);
            fflush(plain);
        }
        plainTimes.push_back((nowMicroseconds() - start) / linesPerBatch);
    }
    C_ZOVRelease(service);
    fclose(plain);
    DeleteFileW(logPath.c_str());
    DeleteFileW(plainPath.c_str());

    const double loggerMedian = median(loggerTimes);
    const double plainMedian = median(plainTimes);
    printf("lines per batch %d, batches %d\n", linesPerBatch, batches);
    printf("C_ZOVLog into a file logger: %8.2f us per line (median)\n", loggerMedian);
    printf("fprintf + fflush           : %8.2f us per line (median)\n", plainMedian);
    printf("ratio                      : %8.2f\n", loggerMedian / plainMedian);
    return 0;
}
