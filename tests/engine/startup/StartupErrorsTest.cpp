/*
 * Tests StartupErrors, which decides for each error number raised during start-up whether the
 * start passes over it or ends, and which message to show. Messages gives a sparse message table;
 * the title passed to the constructor becomes the message boxes' title. A refused font is reported
 * only after FontNameRead has given a name, and only once per run of refusals of that name. Step
 * runs one start-up action and turns an error it throws into a result, a message or a StartupEnded
 * exception.
 */
#include "engine/startup/StartupErrors.h"

#include "platform/MsgBox.h"

#include <gtest/gtest.h>

using engine::StartupErrors;

namespace {

// Only three slots hold text: 7 shows slot 2, a refused font shows slot 17 with "*" replaced by
// the quoted name, and other ending numbers show slot 21 with the number appended, so 9 gives
// "Start-up error 9".
std::array<QString, 60> Messages()
{
    std::array<QString, 60> m;
    m[2] = QStringLiteral("Out of memory");
    m[17] = QStringLiteral("Font * missing");
    m[21] = QStringLiteral("Start-up error ");
    return m;
}

} // namespace

TEST(StartupErrors, EachNumberIsPassedOverReportedOrEndsTheStart)
{
    struct Case {
        int number;
        StartupErrors::Reaction reaction;
        const char *message; // "" for none
    };
    const Case cases[] = {
        {387, StartupErrors::Reaction::PassOver, ""}, {53, StartupErrors::Reaction::PassOver, ""},
        {429, StartupErrors::Reaction::PassOver, ""}, {71, StartupErrors::Reaction::PassOver, ""},
        {52, StartupErrors::Reaction::PassOver, ""},  {7, StartupErrors::Reaction::End, "Out of memory"},
        {9, StartupErrors::Reaction::End, "Start-up error 9"},
        {75, StartupErrors::Reaction::End, "Start-up error 75"},
    };
    const std::array<QString, 60> messages = Messages();
    for (const Case &c : cases) {
        // A fresh recorder per case starts every case with no shown texts.
        platform::ScriptedMessages shown;
        StartupErrors errors(messages, QStringLiteral("Shop"));
        EXPECT_EQ(errors.Handle(c.number), c.reaction) << c.number;
        EXPECT_EQ(shown.texts(), QString::fromLatin1(c.message).isEmpty() ? QStringList()
                                                                           : QStringList{c.message})
            << c.number;
        if (!shown.shown.isEmpty()) {
            EXPECT_EQ(shown.shown[0].title, "Shop");
        }
    }
}

// Before the definition's messages are read, a failure that ends the start
// still speaks to the user.
TEST(StartupErrors, FailureBeforeTheMessagesShowsTheFixedText)
{
    platform::ScriptedMessages shown;
    const std::array<QString, 60> none;
    // With no title and an empty table, an ending error falls back to a fixed text carrying the
    // number.
    StartupErrors errors(none);
    EXPECT_EQ(errors.Handle(9), StartupErrors::Reaction::End);
    EXPECT_EQ(shown.texts(), QStringList{"This application cannot start. Error 9"});
}

// A refused font is reported once for a run of refusals of one name, and
// not at all before any font name was read.
TEST(StartupErrors, RefusedFontIsReportedOncePerName)
{
    platform::ScriptedMessages shown;
    const std::array<QString, 60> messages = Messages();
    StartupErrors errors(messages);
    // A refusal before any font name was read passes over silently.
    EXPECT_EQ(errors.Handle(380), StartupErrors::Reaction::PassOver);
    errors.FontNameRead(QStringLiteral("Fancy"));
    // Two refusals in a row for "Fancy" give one message; reading "Other" and then "Fancy" again
    // makes each report anew, three in all.
    errors.Handle(380);
    errors.Handle(380);
    errors.FontNameRead(QStringLiteral("Other"));
    errors.Handle(380);
    errors.FontNameRead(QStringLiteral("Fancy"));
    errors.Handle(380);
    EXPECT_EQ(shown.texts(), (QStringList{"Font 'Fancy' missing", "Font 'Other' missing", "Font 'Fancy' missing"}));
}

TEST(StartupErrors, StepPassesOverOrEndsByTheErrorsNumber)
{
    platform::ScriptedMessages shown;
    const std::array<QString, 60> messages = Messages();
    StartupErrors errors(messages);
    int after = 0;
    // A passed-over error makes Step return false and stops the action at the throw, so after
    // stays 0; a finished action returns true; an ending error shows "Start-up error 70" and
    // throws StartupEnded.
    EXPECT_FALSE(errors.Step([&] {
        throw platform::RuntimeError(platform::ErrFileNotFound);
        ++after;
    }));
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(errors.Step([&] { ++after; }));
    EXPECT_EQ(after, 1);
    EXPECT_THROW(errors.Step([] { throw platform::RuntimeError(platform::ErrPermissionDenied); }),
                 engine::StartupEnded);
    EXPECT_EQ(shown.texts(), QStringList{"Start-up error 70"});
}
