#pragma once
// The enumerations the library's interfaces share.
#include <cstdint>

namespace wayfell {

enum ReadWriteSaveLoadFunction : int32_t { frwNone = 0, frwRead = 1, frwWrite = 2 };

enum TreeViewIcon : int32_t { tviUnknown = -1, tviOpen = 0, tviClosed = 1, tviItem = 2 };

enum StdToolbarButtonConstants : int32_t {
    stbcNavigationBtn = 1,
    stbcReadBtn = 3,
    stbcWriteBtn = 4,
    stbcManualBtn = 6,
    stbcHelpBtn = 7,
    stbcSearchBtn = 9,
    stbcPrintbtn = 10,
};
enum StdToolbarButtonExtendedConstants : int32_t { stbcIdentAreaBtn = 11 };
enum StdToolbarButtonExtendedConstants1 : int32_t { stbcCycleBtn = 12 };

// The index of a NAMUR state symbol.
enum StateSymbolConstants : int32_t { sscOk = 1, sscMaintenance = 2, sscFuncTest = 3, sscFailure = 4 };

// Bit flags; bit 2^(i-1) belongs to symbol i.
enum DeviceStateConstants : int32_t {
    dscNone = 0,
    dscOk = 1,
    dscMaintenance = 2,
    dscFuncTest = 4,
    dscFailure = 8,
};

enum StatusBarPanelConstants : int32_t {
    stbUnknown = -1,
    stbConnectState = 1,
    stbDataState = 2,
    stbChangedOrError = 3,
    stbEmpty = 4,
    stbCycleState = 5,
    stbNAMURGroup = 6,
    stbUserRole = 7,
    stbInfo = 8,
};

enum DataStateConstants : int32_t {
    dscInitial = 0,
    dscChanged = 1,
    dscSaved = 2,
    dscOnline = 3,
    dscSavedOnline = 4,
    dscAlmostSaved = 5,
    dscAlmostOnline = 6,
    dscDatabase = 7,
    dscDatabaseLocked = 8,
    dscDevice = 9,
    dscDeviceLocked = 10,
    dscEmpty = 11,
    dscErrorAny = 12,
};

enum ConnectStateConstants : int32_t {
    cscNone = 0,
    cscConnecting = 1,
    cscValidating = 2,
    cscValidConnected = 3,
    cscInvalidConnected = 4,
    cscDisconnecting = 5,
    cscDisconnected = 6,
    cscDisturbed = 7,
};

enum CycleStateConstants : int32_t { cscOffline = 13, cscDynaStateOne = 14, cscDynaStateTwo = 15 };

// The number of an action-area button.
enum ActionAreaButtonConstants : int32_t {
    acbcOKBtn = 0,
    acbcCancelBtn = 1,
    acbcApplyBtn = 2,
    acbcCloseBtn = 3,
};

enum SGConnectStateConstants : int32_t {
    cnsNone = 0,
    cnsConnecting = 1,
    cnsValidating = 2,
    cnsValidConnected = 3,
    cnsInvalidConnected = 4,
    cnsDisconnecting = 5,
    cnsDisconnected = 6,
    cnsDisturbed = 7,
};

enum InstanceDataSetConstants : int32_t {
    idsNone = 0,
    idsInitial = 1,
    idsAllDataLoaded = 2,
    idsValidModified = 3,
    idsInvalidModified = 4,
};

// The pane categories as numbers; NavigationComponentName turns them into the category strings.
enum NavigationComponentsConstants : int32_t {
    nccNavBrowser = 0,
    nccNavTree = 1,
    nccHeadLine = 2,
    nccNavContainer = 3,
    nccToolbar = 4,
    nccStatusbar = 5,
    nccStatusbarExt = 6,
    nccSGStatusbar = 7,
    nccActionArea = 8,
};

// Which size list of its parent FRAMESET holds a frame's entry.
enum fsdFrameSetData : int32_t { fsdUnknown = 0, fsdCols = 1, fsdRows = 2 };

}  // namespace wayfell
