#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The bar above the pages: Done on the left, the current file's name in the middle with its
// position among the pages under it, Share and the app button on the right (Share outermost).
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;

    explicit NavigationBar(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // Where the current page is among the pages ("3 of 12"), under the title; empty for none.
    void setPosition(const QString& position);
    QLabel* positionLabel() const { return m_positionLabel; }

    QToolButton* doneButton() const { return m_done; }
    QToolButton* shareButton() const { return m_share; }
    QToolButton* appButton() const { return m_app; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    void layoutBar();

    QString m_title;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_positionLabel = nullptr;
    QToolButton* m_done = nullptr;
    QToolButton* m_share = nullptr;
    QToolButton* m_app = nullptr;
};
