// The UI switch: shows the suite's registration, EULA, account-creation and
// update flows. In direct mode it hands registration to the registration
// service and the EULA to a dialog operation looked up by name; in launcher
// mode it starts an outside workflow through quenza_zelth_launcher of
// Quenza_Zelth_Launcher.dll. Every other service is reached through the
// client stubs, taken for the call and released before it answers.
//
// No lock: the setters write the fields and the operations read them as they
// are at their call; every operation runs on the caller's thread.
#pragma once
#include <zovservices.h>

#include <cstdint>

#include "runtime/ref_object.h"
#include "runtime/service.h"
#include "runtime/type_id.h"

class _ZOVLoggingService;

// The answers of showEULA.
namespace zov_eula_display {
constexpr uint32_t notNeeded = 0;  // also the direct dialog's own answer in mode 0
constexpr uint32_t needed = 2;     // only a check was asked, or the EULA workflow was started
constexpr uint32_t noMode = 3;     // needed, but the mode is neither direct nor launcher
}  // namespace zov_eula_display

class _ZOVUISwitchService : public _ZOVService {
public:
    _ZOVUISwitchService();
    ~_ZOVUISwitchService() override;

    static uint32_t typeID() { return zov_type_ids::uiSwitch; }
    uint32_t getTypeID() const override { return typeID(); }

    uint32_t getMode(uint32_t* out) const;
    uint32_t setMode(uint32_t value);
    uint32_t setLaunchContext(uint32_t value);
    void setParentWindow(void* window);

    uint32_t triggerUpdateCheck() { return 1; }
    uint32_t isUpdateAvailable() { return 1; }
    uint32_t isUpdateCheckEnabled() { return 1; }
    uint32_t suppressUpdates() { return 1; }

    // Calls the outside launcher with the pairs (passed on as given, NULL
    // included), the window and the type; answers its result, or 0 when the
    // launcher cannot be found. A NULL type reaches the launcher as NULL.
    int32_t launchWorkflow(const WorkflowKeyValuePair* pairs, void* window, const char* workflowType);
    uint32_t showRegistration(const WorkflowKeyValuePair* pairs, uintptr_t argument);
    // The EULA display policy (ui_switch_eula.cpp). stateOut may be NULL.
    uint32_t showEULA(const char* policy, int64_t installTime, const char* payloadCode, const char* language,
                      int32_t hasCustomDelay, int32_t customDelay, uintptr_t dialogArgument, uint32_t* stateOut,
                      bool checkOnly);
    uint32_t showCreateQuenzaID(const WorkflowKeyValuePair* pairs);
    uint32_t showUpdatesUI(const WorkflowKeyValuePair* pairs);
    // Opens the launcher library ahead of its first lookup.
    void loadLauncherLibrary();

private:
    // One fixed text at `level` under "uiswitch".
    void logText(int32_t level, const char* text);
    int32_t startEULAWorkflow(EULAServiceRef eula);

    uint32_t mode;
    void* parentWindow;
    uint32_t launchContext;
    // Given back also when the constructor throws after taking it.
    ZOVHeldReference<_ZOVLoggingService> logger;
};

// The two outside names the UI switch relies on, and the category of its lines.
namespace zov_uiswitch {
constexpr const char logCategory[] = "uiswitch";
constexpr const char launcherLibrary[] = "Quenza_Zelth_Launcher.dll";
constexpr const char launcherFunction[] = "quenza_zelth_launcher";
}  // namespace zov_uiswitch
