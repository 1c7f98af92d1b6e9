/*
 * Checks two swappable services. While a RecordingMessageService lives, ShowMessage goes to the
 * innermost one, which returns its set answer and logs the text, title and icon. When it goes, the
 * service before it is back. A FakeClock holds Clock() at its start until AdvanceMs moves it.
 */
#include <gtest/gtest.h>

#include "platform/clock_service.h"
#include "platform/message_service.h"

namespace dunel {
namespace {

TEST(MessageService, RecorderCatchesMessagesAndRestoresThePreviousService) {
    MessageService* before = &Messages();
    {
        RecordingMessageService outer;
        {
            RecordingMessageService inner;
            inner.answer = MessageAnswer::Cancel;
            EXPECT_EQ(ShowMessage("one", MessageIcon::Critical, "Title"), MessageAnswer::Cancel);
            ASSERT_EQ(inner.shown.size(), 1u);
            EXPECT_EQ(inner.shown[0].title, "Title");
            EXPECT_EQ(inner.shown[0].icon, MessageIcon::Critical);
        }
        ShowMessage("two");
        ASSERT_EQ(outer.shown.size(), 1u);
        EXPECT_EQ(outer.shown[0].text, "two");
    }
    EXPECT_EQ(&Messages(), before);
}

TEST(ClockService, FakeClockStandsStillUntilMoved) {
    const QDateTime start(QDate(2026, 12, 31), QTime(23, 59, 59));
    {
        FakeClock clock(start);
        EXPECT_EQ(Clock().Now(), start);
        clock.AdvanceMs(1000);
        // One second past the start's last second rolls Today over into the next day and year.
        EXPECT_EQ(Clock().Today(), QDate(2027, 1, 1));
    }
    EXPECT_GT(Clock().Now().date().year(), 2000);  // the system clock again
}

}  // namespace
}  // namespace dunel
