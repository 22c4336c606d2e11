/*
 * Holds the numbers that identify messages between the app and the iOS host. iOSResponse sends
 * requests under them and IosCallEventProcessor uses them as table keys for the answers, so
 * changing a value affects both directions and has to match the host.
 */
#pragma once

namespace folimo {

// The iOS host's message ids; its requests use the same ids.
struct iOSResponseCodeConstans {
    static constexpr int kAppCommandTypeDownload_10001 = 10001;
    static constexpr int kAppCommandTypeRead_10002 = 10002;
    static constexpr int kAppCommandTypepauseDownLoad_10003 = 10003;
    static constexpr int kAppCommandTypeReadEnd_10004 = 10004;
    static constexpr int kAppCommandTypeIsDownLoad_10005 = 10005;
    static constexpr int kAppCommandTypeDelete_10006 = 10006;
    static constexpr int kAppCommandTypeOverflowMemory_10007 = 10007;
    static constexpr int kAppCommandTypeDivceSize_10008 = 10008;
    static constexpr int kAppCommandTypeLogEvent_10009 = 10009;
    static constexpr int kAppCommandTypeDeviceId_100010 = 100010;
    static constexpr int kAppCommandTypeDecompressFile_10016 = 10016;
    static constexpr int kAppCommandTypeAmpExperiment_10018 = 10018;
    static constexpr int kAppCommandTypeAmpExperimentMap_10019 = 10019;
    // The value decides, not the digits in the name: share requests and their answers travel as
    // 10020.
    static constexpr int kAppCommandTypeSystemShare_1020 = 10020;
    static constexpr int kAppCommandTypeBookCurrentPage_10021 = 10021;
};

}  // namespace folimo
