/*
 * Draws one status line on standard error that overwrites itself. update() may be called for each
 * file, since a call that comes before the delay is over or too soon after the last drawing
 * returns without output. m_shown ties it to clear(), which writes only when a line is there, so
 * the destructor can call it again after the caller did.
 */
#include "cli/private/ProgressLine.h"

#include "cli/ConsoleOutput.h"
#include "format/Localizer.h"

#include <unistd.h>

namespace {

// "0:04", "12:30", "1:02:03".
QString duration(qint64 seconds) {
    // Minutes are padded only after an hour: 750 is "12:30", 3725 is "1:02:05".
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(hours > 0 ? (seconds / 60) % 60 : seconds / 60,
                                               hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
                                          .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + minutesAndSeconds
                     : minutesAndSeconds;
}

std::chrono::milliseconds delayFromEnvironment() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("LUMIVANT_PROGRESS_AFTER", &ok);
    return std::chrono::milliseconds(ok && ms >= 0 ? ms : 1000);
}

} // namespace

ProgressLine::ProgressLine(bool wanted)
    // Output going to the terminal shows the progress itself, and a line redrawn between its
    // lines would break them.
    : m_enabled(wanted && isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) == 0),
      m_start(Clock::now()), m_delay(delayFromEnvironment()) {}

ProgressLine::~ProgressLine() {
    clear();
}

QString ProgressLine::text(qint64 done, qint64 total, double seconds) {
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    const QString rateText = QString::number(rate, 'f', rate < 10 ? 1 : 0);
    if (total < 0)
        return Localizer::text(QStringLiteral("BatchProgressCounting"))
            .arg(QString::number(done), rateText);
    // Rounded to the nearest second: 380 files left at 85 a second is 4.47, shown as "0:04".
    // Without a rate it is 0, which also avoids the division.
    const qint64 left = rate > 0 ? qint64(double(total - done) / rate + 0.5) : 0;
    return Localizer::text(QStringLiteral("BatchProgress"))
        .arg(QString::number(done), QString::number(total), rateText, duration(left));
}

void ProgressLine::update(qint64 done, qint64 total) {
    if (!m_enabled)
        return;
    const Clock::time_point now = Clock::now();
    // m_lastDraw means nothing until a line was drawn, hence m_shown first; after clear() the next
    // call draws at once.
    if (now - m_start < m_delay || (m_shown && now - m_lastDraw < std::chrono::milliseconds(100)))
        return;
    m_lastDraw = now;
    m_shown = true;
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    // Back to the first column and erase to the end, so a shorter text leaves no remains of a
    // longer one.
    ConsoleOutput::writeError(QStringLiteral("\r\x1b[K") + text(done, total, seconds));
}

void ProgressLine::clear() {
    if (!m_shown)
        return;
    m_shown = false;
    ConsoleOutput::writeError(QStringLiteral("\r\x1b[K"));
}
