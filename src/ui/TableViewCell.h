#pragma once

#include <QString>
#include <QWidget>

// A row of a TableView. Rows are reused: the table hands a row that scrolled away to the
// next one that needs its identifier.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    TableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Called before the row is handed out for other content.
    virtual void prepareForReuse() {}

    // A thin line along the bottom edge, from x 15 to the right edge.
    void setShowsSeparator(bool shows);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_reuseIdentifier;
    bool m_showsSeparator = true;
};
