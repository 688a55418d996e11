/* zovhost: what a product does with zovservices.dll, step by step. */
#include <stdio.h>
#include <zovservices.h>

static int failures = 0;

static void check(int ok, const char* what) {
    printf("  [%s] %s\n", ok ? " ok " : "FAIL", what);
    if (!ok) ++failures;
}

static void printTypeID(uint32_t id) {
    printf("%c%c%c%c (0x%08lX)", (char)(id >> 24), (char)(id >> 16), (char)(id >> 8), (char)id, (unsigned long)id);
}

static int stringListRoad(void) {
    const char* locales[] = {"en_US", "de_DE", "ja_JP", NULL};
    ZOVStringListRef list;
    const char* s;
    size_t n = 0;

    printf("String list:\n");
    list = C_ZOVStringListCreateWithConstStrings(locales);
    check(list != NULL, "created a list from three locales");
    if (!list) return 1;
    C_ZOVStringListAddString(list, "fr_FR");
    check(C_ZOVStringListCount(list) == 4, "added fr_FR: four entries");
    printf("  entries:");
    C_ZOVStringListRewind(list);
    while ((s = C_ZOVStringListNextString(list)) != NULL) {
        printf(" %s", s);
        ++n;
    }
    printf("\n");
    check(n == 4, "iterated every entry once");
    check(C_ZOVStringListIndexOfString(list, "ja_JP") == 2, "ja_JP is at index 2");
    printf("  type id: ");
    printTypeID(C_ZOVGetTypeID(list));
    printf("\n");
    check(C_ZOVGetTypeID(list) == ZOV_TYPE_STRING_LIST, "the list answers the string-list type id");
    C_ZOVRelease(list);
    return 0;
}

/* At start-up a product asks whether its EULA must be shown, without showing
   it yet: the check-only flag. */
static int eulaCheckRoad(void) {
    ZOVUISwitchServiceRef ui;
    uint32_t state = 0;
    uint32_t answer;

    printf("EULA check at start-up:\n");
    ui = C_ZOVUISwitchServiceCreate();
    check(ui != NULL, "created a UI switch");
    if (!ui) return 1;
    check(C_ZOVGetTypeID(ui) == ZOV_TYPE_UISWITCH, "the UI switch answers its type id");
    C_ZOVUISwitchServiceSetMode(ui, ZOV_UISWITCH_MODE_LAUNCHER);
    /* No install time known here: 0, long past, so only a stored acceptance counts. */
    answer = C_ZOVUISwitchShowEULA(ui, NULL, 0, NULL, "en_US", 0, 0, 0, &state, 1);
    printf("  answer %lu (%s), state %lu\n", (unsigned long)answer,
           answer == 0 ? "no display needed" : answer == 2 ? "display needed" : "unexpected", (unsigned long)state);
    check(answer == 0 || answer == 2, "a check answers 0 or 2 and shows nothing");
    C_ZOVRelease(ui);
    return 0;
}

int main(void) {
    printf("zovhost: using zovservices.dll\n");
    stringListRoad();
    eulaCheckRoad();
    printf("%s (%d failure%s)\n", failures ? "FAILED" : "all steps worked", failures, failures == 1 ? "" : "s");
    return failures ? 1 : 0;
}
