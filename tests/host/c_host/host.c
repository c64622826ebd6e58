/* A small host in C, built against the installed WoxChk.h alone: loads the stand-in job reader
 * with a job file and the checker library, binds the host entries, checks one lane on the top
 * side through the host's job reader and prints every message line, then a closing line with the
 * counts of error and warning messages.
 *
 *   host CHECKER-LIBRARY JOB-READER-LIBRARY JOB-FILE MODEL
 *
 * WOX_ROOT names the installation root that holds the checker library (see docs/host-api.md).
 * Exit status: 0 the check passed, 1 it failed, 2 set-up error. */
#include <WoxChk.h>

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

static void* g_reader;
static int g_errors, g_warnings;

static int IsCodeLine(const char* line) {
    return line != NULL && (strncmp(line, "Error : ", 8) == 0 || strncmp(line, "Warning : ", 10) == 0);
}
static void MsgError(int32_t zero, const char* line) {
    (void)zero;
    g_errors += IsCodeLine(line);
    printf("%s\n", line);
}
static void MsgWarning(int32_t zero, const char* line) {
    (void)zero;
    g_warnings += IsCodeLine(line);
    printf("%s\n", line);
}
static void MsgLine(int32_t zero, const char* line) {
    (void)zero;
    printf("%s\n", line);
}
static void NotifyTermination(void) {}

/* The look-up function: the message entries are this host's own, the job-reader entries are the
 * reader library's exports of the same names; no cancel entry. */
static void* GetApi(const char* name) {
    static const struct {
        const char* name;
        void* entry;
    } own[] = {
        {"JeZibMsgError", (void*)(JeZibMsgFn)MsgError},
        {"JeZibMsgWarning", (void*)(JeZibMsgFn)MsgWarning},
        {"JeZibMsgInformation", (void*)(JeZibMsgFn)MsgLine},
        {"JeZibMsgLogInformation", (void*)(JeZibMsgFn)MsgLine},
        {"JeZibNotifyTermination", (void*)(JeZibNotifyTerminationFn)NotifyTermination},
    };
    size_t i;
    if (name == NULL || strcmp(name, "JeZibIsCancel") == 0) return NULL;
    for (i = 0; i < sizeof own / sizeof own[0]; ++i)
        if (strcmp(own[i].name, name) == 0) return own[i].entry;
    return dlsym(g_reader, name);
}

/* Every required entry of the library's list is there. */
static int AllEntries(void) {
    int all = 1;
#define HOST_ENTRY(entryName, type, required)                                   \
    if (required && GetApi(#entryName) == NULL) {                               \
        fprintf(stderr, "host: no host entry %s\n", #entryName);                \
        all = 0;                                                                \
    }
    WOXCHK_HOST_ENTRIES(HOST_ENTRY)
#undef HOST_ENTRY
    return all;
}

static void* Symbol(void* library, const char* name) {
    void* p = dlsym(library, name);
    if (p == NULL) fprintf(stderr, "host: no export %s\n", name);
    return p;
}

int main(int argc, char** argv) {
    void* checker;
    ZibRegisterToGetAPIFn registerToGetApi;
    DtchkInitializeDllFn initialize;
    DtchkStartFn start;
    DtchkTerminateDllFn terminate;
    WoxJobReaderLoadFn load;
    DtchkStartRecord record;
    int32_t passed;

    if (argc != 5) {
        fprintf(stderr, "usage: host CHECKER-LIBRARY JOB-READER-LIBRARY JOB-FILE MODEL\n");
        return 2;
    }
    g_reader = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    load = g_reader != NULL ? (WoxJobReaderLoadFn)Symbol(g_reader, "WoxJobReaderLoad") : NULL;
    if (load == NULL || load(argv[3]) != 1 || !AllEntries()) {
        fprintf(stderr, "host: cannot read the job %s with %s\n", argv[3], argv[2]);
        return 2;
    }
    checker = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (checker == NULL) {
        fprintf(stderr, "host: %s\n", dlerror());
        return 2;
    }
    registerToGetApi = (ZibRegisterToGetAPIFn)Symbol(checker, "ZibRegisterToGetAPI");
    initialize = (DtchkInitializeDllFn)Symbol(checker, "DtchkInitializeDll");
    start = (DtchkStartFn)Symbol(checker, "DtchkStart");
    terminate = (DtchkTerminateDllFn)Symbol(checker, "DtchkTerminateDll");
    if (registerToGetApi == NULL || initialize == NULL || start == NULL || terminate == NULL) return 2;

    registerToGetApi(GetApi);
    initialize();
    memset(&record, 0, sizeof record);
    snprintf(record.lane[0].jobName, sizeof record.lane[0].jobName, "%s", "SampleJob");
    snprintf(record.lane[0].revision, sizeof record.lane[0].revision, "%s", "1");
    snprintf(record.lane[0].name4, sizeof record.lane[0].name4, "%s", argv[4]);
    record.lane[0].laneKind = WOXCHK_LANE_HOST;
    passed = start(&record);
    terminate();
    fflush(stdout);
    dlclose(checker);
    fprintf(stderr, "host: check %s: %d errors, %d warnings\n", passed == 1 ? "passed" : "failed", g_errors,
            g_warnings);
    return passed == 1 ? 0 : 1;
}
