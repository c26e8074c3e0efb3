#pragma once

// Every key of the settings store, with its type and the default the game reads it with.
// Key strings are fixed: changing one loses the players' stored value.
namespace SettingsKeys {

// Plain keys.
constexpr const char* kSoundEnabled = "mnirojg2";                   // bool, true
constexpr const char* kVolumeRateSe = "hqbqqbrfic";                 // float, 1.0
constexpr const char* kVolumeRateBgm = "26923hhvf1tixx";            // float, 1.0
constexpr const char* kSliderSeWhileMuted = "jdfkasjfilajf";        // int 0..100, 0
constexpr const char* kSliderBgmWhileMuted = "askdlsafhainuasil";   // int 0..100, 0
constexpr const char* kSortKey = "ohifcnanxzg221";                  // string, ""
constexpr const char* kQuestId = "ricv0mv8p";                       // int, 1
constexpr const char* kAutoBattle = "m4infn245gkr";                 // bool, false
constexpr const char* kBossFightsSinceInterstitial = "7bek205mc";   // int, 0
constexpr const char* kTitleVisitsSinceInterstitial = "tuemaw24kqdk";  // int, 0
constexpr const char* kReviewRequested = "p2u3nfgrqa";              // bool, false
constexpr const char* kTermsAccepted = "vysfdhujhiuuh";             // bool, false
constexpr const char* kTutorialDone = "csyufgvhhasydhknj";          // written as int 1, read as bool, false
constexpr const char* kTutorialStep = "vysugdbsshjkjn";             // int, 0
constexpr const char* kCoinCapNoticeShown = "viusdghbjnkeidohsujkkn";  // int 0/1, 0
constexpr const char* kSynthesisHint1Seen = "vtesighunjksemrkmkmk";     // int 0/1, 0
constexpr const char* kSynthesisHint2Seen = "viuesrhjknhuihbj";         // int 0/1, 0
constexpr const char* kArenaSlot1 = "arina1";                       // int: 0 where shown, -1 where sent
constexpr const char* kArenaSlot2 = "arina2";
constexpr const char* kArenaSlot3 = "arina3";
constexpr const char* kMasterVersion = "emgkawlgjhhalw";            // string, "0.0"
constexpr const char* kMasterScriptDigest = "emgkawlgjhhalw_script";  // string, "": the script it was built from
constexpr const char* kMasterFileStamp = "emgkawlgjhhalw_file";    // string, "": size and times of the file last found whole

// Scrambled keys (UserDefaultCipher; every write is flushed).
constexpr const char* kUserDatabaseCreated = "4rk8c6";              // int, 0
constexpr const char* kRewardMovieWatchedAt = "vuyghbejkirhudb";    // int seconds since 1970, 0
constexpr const char* kFirstDrawBonus = "liovxkexjkwqcpto";         // int, kFirstDrawNotTaken

// Defaults.
constexpr bool kSoundEnabledDefault = true;
constexpr float kVolumeRateDefault = 1.0f;
constexpr int kQuestIdDefault = 1;
constexpr int kArenaSlotShownDefault = 0;
constexpr int kArenaSlotSentDefault = -1;
constexpr const char* kMasterVersionDefault = "0.0";

// The two markers of the first-draw bonus: any two distinct values, the first is the default.
constexpr int kFirstDrawNotTaken = 0x2F6B1D43;
constexpr int kFirstDrawTaken = 0x5C0E7A91;

}  // namespace SettingsKeys
