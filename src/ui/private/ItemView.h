#pragma once

#include <QWidget>

class QLabel;

// One value of the video summary: the value above, its title below.
class ItemView : public QWidget {
    Q_OBJECT
public:
    explicit ItemView(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* subTitleLabel() const { return m_subTitleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QLabel* m_titleLabel = nullptr;
    QLabel* m_subTitleLabel = nullptr;
};
