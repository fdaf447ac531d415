// The help topics of the screens: what F1 shows where the title bar offers
// " F1 - Apua ". A topic is one to three page keys of kirvo.hlp separated by
// blanks, shown one page after another. A screen that offers help takes its
// topic from here, so that the data test finds a page for every key.
#pragma once

#include <array>
#include <string_view>

#include "platform/cp437_literal.h"

namespace tiklari::help {

inline constexpr std::string_view kIdentification = "IDENTIFICATION";
inline constexpr std::string_view kStudentDiskette = "OPPILASLEVYKE";
inline constexpr std::string_view kNewUser = "NEWUSER";
inline constexpr std::string_view kMainMenu = "MAINMENU GENERAL";
inline constexpr auto kGamesOffText = "PELITEIKÄYTÖSSÄ"_cp;
inline constexpr std::string_view kGamesOff = kGamesOffText;
inline constexpr std::string_view kKeyboardDrill = "KEYBOARD";
inline constexpr auto kKeyRevisionText = "ANNANÄPP GETSTRING"_cp;
inline constexpr std::string_view kKeyRevision = kKeyRevisionText;
inline constexpr std::string_view kDifficultKeys = "DIFFICULTKEYS";
inline constexpr std::string_view kTextExercise = "TEXTEXERCISE TEXTEXERCISE2 TEXTEXERCISE3";
inline constexpr std::string_view kTextTyping = "TEXTTYPING TEXTTYPING2 TEXTTYPING3";
inline constexpr std::string_view kTypingResults = "TYPINGINFO TYPINGINFO2";
// The games' page, then who made the program and its content.
inline constexpr std::string_view kGames = "GAMES CREDITS";

inline constexpr std::array kAllTopics = {kIdentification, kStudentDiskette, kNewUser,       kMainMenu,
                                          kGamesOff,       kKeyboardDrill,   kKeyRevision,   kDifficultKeys,
                                          kTextExercise,   kTextTyping,      kTypingResults, kGames};

}  // namespace tiklari::help
