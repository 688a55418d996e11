/* A Windows process that runs until it is told to end: it waits for the file
   named by its argument to exist (a minute at most) and then says so. */
#include <stdio.h>
#include <windows.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    printf("waiting\n");
    fflush(stdout);
    for (int i = 0; i < 6000; ++i) {
        if (GetFileAttributesA(argv[1]) != INVALID_FILE_ATTRIBUTES) {
            printf("done\n");
            return 0;
        }
        Sleep(10);
    }
    printf("gave up\n");
    return 1;
}
