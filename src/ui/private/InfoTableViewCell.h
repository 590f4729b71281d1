#pragma once

#include "metadata/SectionValue.h"
#include "ui/TableViewCell.h"

class QLabel;
class QMenu;

// A metadata row: the localized title on the left, the value on the right, each at most two
// lines. When both do not fit side by side the title gets at most about half the row and
// both wrap; what does not fit in two lines ends in "…" (the whole text is the tooltip), so
// the two never overlap, down to the narrowest window.
class InfoTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit InfoTableViewCell(const QString& reuseIdentifier = QStringLiteral("InfoCell"),
                               QWidget* parent = nullptr);

    // Title: the localized text of the row's title; value: the row's value when it is a
    // text, otherwise empty.
    void reloadData(const SectionValue& row);
    void setTexts(const QString& title, const QString& value);

    QLabel* textLabel() const { return m_titleLabel; }
    QLabel* detailTextLabel() const { return m_valueLabel; }
    // The texts as given, before wrapping and shortening.
    QString title() const { return m_title; }
    QString value() const { return m_value; }

    static constexpr int kMaxLines = 2;

    void prepareForReuse() override;
    // The right-click menu: "Copy value" and "Copy row" ("Title: value").
    QMenu* contextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    void layoutLabels();

    QLabel* m_titleLabel = nullptr;
    QLabel* m_valueLabel = nullptr;
    QString m_title;
    QString m_value;
};
