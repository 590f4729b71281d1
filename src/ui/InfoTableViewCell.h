#pragma once

#include "SectionValue.h"
#include "TableViewCell.h"

class QLabel;

// A metadata row: the localized title on the left, the value on the right, each at most two
// lines.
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

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    void layoutLabels();

    QLabel* m_titleLabel = nullptr;
    QLabel* m_valueLabel = nullptr;
};
