#pragma once

#include <QString>

#include <chrono>

// The progress of a long batch on a terminal: files done of the total, files per second and
// the time left, on one line of standard error that is redrawn in place and cleared at the
// end. It shows only when standard error is a terminal and the output is not (a pipe or a
// file), and only once a run has gone on for a second (LUMIVANT_PROGRESS_AFTER
// milliseconds), so short runs never see it.
//
// Threading: use it from one thread.
class ProgressLine {
public:
    // `wanted` is false for --quiet.
    explicit ProgressLine(bool wanted);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Redraws the line (at most ten times a second). `total` is negative while the files
    // are still being counted.
    void update(qint64 done, qint64 total);
    // Takes the line away, before other text goes to standard error and at the end.
    void clear();

    // The text of the line: "120 of 500 files · 85 files/s · 0:04 left".
    static QString text(qint64 done, qint64 total, double seconds);

private:
    using Clock = std::chrono::steady_clock;
    bool m_enabled;
    bool m_shown = false;
    Clock::time_point m_start;
    Clock::time_point m_lastDraw;
    std::chrono::milliseconds m_delay;
};
