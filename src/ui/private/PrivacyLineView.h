#pragma once

#include "share/PrivacyFinding.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

// The "gives away" line of a page header: what kinds of things the file gives away ("Gives
// away: Place · Device · Person"), over the top right corner of the picture, with every
// finding in its tooltip. A page without findings (or not checked yet) shows none.
//
// It places itself in the header it is made for and follows its width. GUI thread only.
class PrivacyLineView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;
    static constexpr int kMargin = 12;

    explicit PrivacyLineView(QWidget* header);

    void setFindings(const std::optional<QList<PrivacyFinding>>& findings);
    // Over the picture's top right corner (-1), or on a line of its own from the left at
    // this height of the header (a header without its picture).
    void setInlineTop(int top);
    // The height a header without its picture gives the line: none while there is no line.
    int inlineHeight() const { return m_categories.isEmpty() ? 0 : kHeight + 2 * kMargin - 4; }
    // The line as it shows: as many categories as fit, and how many more there are.
    QString text() const { return m_shown; }
    // Opens the findings in a small panel below the line (a click, Enter or Space).
    void showFindings();
    // The open panel, or nullptr.
    QWidget* findingsPanel() const { return m_panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QStringList m_categories;
    QString m_shown;
    int m_inlineTop = -1;
    QStringList m_lines;
    QPointer<QWidget> m_panel;
};
