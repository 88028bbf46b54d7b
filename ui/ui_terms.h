// Every term the interface shows, looked up in the text tables "English" and "Chinese". Code
// names a shown term only through these constants, so a test can check that each one is in
// both tables.
#pragma once

#include <array>
#include <string_view>

namespace bonbon::terms {

// HUD
inline constexpr std::string_view kMoves = "Moves";
// The value is the key looked up in the text tables, not necessarily the words on screen. Changing
// it means changing the same key in both tables, while the constant's own name can change freely.
// `inline constexpr` gives all including files one shared object that needs no start-up code.
inline constexpr std::string_view kTime = "Time";
inline constexpr std::string_view kTarget = "Target";
// Labels the score in both the won and the lost dialog, so a new wording in the tables shows in
// both.
inline constexpr std::string_view kScore = "Score";
// Entry dialog
inline constexpr std::string_view kPlay = "Play";
inline constexpr std::string_view kBoosters = "Boosters";
// Pause dialog
inline constexpr std::string_view kPaused = "Paused";
inline constexpr std::string_view kResume = "Resume";
inline constexpr std::string_view kRestart = "Restart";
// Also serves as a button label of the quit alert, beside kStay, so its translation has to suit
// both places.
inline constexpr std::string_view kQuit = "Quit";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kSound = "Sound";
// Won and lost dialogs
inline constexpr std::string_view kLevelComplete = "Level complete";
inline constexpr std::string_view kLevelFailed = "Level failed";
inline constexpr std::string_view kNext = "Next";
// kMap and kRetry label buttons in both result dialogs, whereas kNext appears in the won dialog
// only.
inline constexpr std::string_view kMap = "Map";
inline constexpr std::string_view kRetry = "Retry";
// The four reason keys are chosen by UIFailed::reasonTerm. This one is also its fallback: an end
// code of 4, which has no case there, gives this term.
inline constexpr std::string_view kReasonMoveout = "reason moveout";
inline constexpr std::string_view kReasonTimeout = "reason timeout";
inline constexpr std::string_view kReasonBomb = "reason bomb";
inline constexpr std::string_view kReasonNoShuffle = "reason noshuffle";
// Continue and advert offers
inline constexpr std::string_view kKeepGoing = "Keep going";
// The 30 is merely part of the key; nothing reads the number from it. If the time granted changes,
// the wording in the tables has to follow. The space before the question mark belongs to the key
// too.
inline constexpr std::string_view kMoreTime = "Get more 30 sec ?";
// Handed to the continue dialog as the text of its offer. The 5 here is only text as well, so it
// must be kept in line with the moves really given.
inline constexpr std::string_view kMoreMoves = "Get more 5 moves";
// Written as one word, unlike most keys here; adding a space would make it a different key.
inline constexpr std::string_view kRemoveBomb = "removebomb";
inline constexpr std::string_view kContinue = "Continue";
inline constexpr std::string_view kFreeCoins = "Free coins";
inline constexpr std::string_view kWatchAdTip = "watch ad tip";
inline constexpr std::string_view kWatch = "Watch";
// The house advert card
inline constexpr std::string_view kAd = "Ad";
// These four keys share the prefix "ad card", which keeps them apart from the short kAd and from
// "watch ad tip".
inline constexpr std::string_view kAdTitle = "ad card title";
inline constexpr std::string_view kAdSlogan = "ad card slogan";
inline constexpr std::string_view kAdTip = "ad card tip";
inline constexpr std::string_view kAdWait = "ad card wait";
// Alerts and the note
inline constexpr std::string_view kNotice = "Notice";
// The alert takes this question first, then kQuit and kStay for its two buttons, in that order.
inline constexpr std::string_view kSureToQuit = "Sure to quit game";
inline constexpr std::string_view kStay = "Stay";
inline constexpr std::string_view kRating = "rating";
// A key of its own beside "rating", so the two texts can be worded and translated separately.
inline constexpr std::string_view kRating2 = "rating2";
inline constexpr std::string_view kGo = "Go";
inline constexpr std::string_view kNewVersion = "new version found";
inline constexpr std::string_view kUpdate = "Update";
inline constexpr std::string_view kNoAd = "no ad";
// Distinct from "reason moveout" and "reason noshuffle", which explain a lost level; the three are
// not interchangeable.
inline constexpr std::string_view kNoMoves = "no moves";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kJoinUs = "Join us";
inline constexpr std::string_view kNoteTip = "note tip";
inline constexpr std::string_view kFollow = "Follow";
// Price list and level list
inline constexpr std::string_view kPrices = "Prices";
inline constexpr std::string_view kBoostersBefore = "Boosters before a level";
inline constexpr std::string_view kPropsInLevel = "Props in a level";
// Three booster terms and then three prop terms, the same split as the two arrays of three prices
// that UIPrice::setData takes.
inline constexpr std::string_view kLineBooster = "Line sweet";
inline constexpr std::string_view kWrappedBooster = "Wrapped sweet";
inline constexpr std::string_view kColourBombBooster = "Colour bomb";
inline constexpr std::string_view kHammer = "Hammer";
inline constexpr std::string_view kFreeSwap = "Free swap";
inline constexpr std::string_view kCross = "Cross sweep";
// A constant added here must also be entered in kAll by hand. The array takes its size from its
// initialiser, so a forgotten term still compiles, and a check that walks kAll would pass without
// looking at it. Each entry must be a std::string_view, since the element type is deduced from
// them all.
inline constexpr std::string_view kLevels = "Levels";

// Every term above.
inline constexpr std::array kAll = {kMoves,
                                    kTime,
                                    kTarget,
                                    kScore,
                                    kPlay,
                                    kBoosters,
                                    kPaused,
                                    kResume,
                                    kRestart,
                                    kQuit,
                                    kMusic,
                                    kSound,
                                    kLevelComplete,
                                    kLevelFailed,
                                    kNext,
                                    kMap,
                                    kRetry,
                                    kReasonMoveout,
                                    kReasonTimeout,
                                    kReasonBomb,
                                    kReasonNoShuffle,
                                    kKeepGoing,
                                    kMoreTime,
                                    kMoreMoves,
                                    kRemoveBomb,
                                    kContinue,
                                    kFreeCoins,
                                    kWatchAdTip,
                                    kWatch,
                                    kAd,
                                    kAdTitle,
                                    kAdSlogan,
                                    kAdTip,
                                    kAdWait,
                                    kNotice,
                                    kSureToQuit,
                                    kStay,
                                    kRating,
                                    kRating2,
                                    kGo,
                                    kNewVersion,
                                    kUpdate,
                                    kNoAd,
                                    kNoMoves,
                                    kOk,
                                    kJoinUs,
                                    kNoteTip,
                                    kFollow,
                                    kPrices,
                                    kBoostersBefore,
                                    kPropsInLevel,
                                    kLineBooster,
                                    kWrappedBooster,
                                    kColourBombBooster,
                                    kHammer,
                                    kFreeSwap,
                                    kCross,
                                    kLevels};

}  // namespace bonbon::terms
