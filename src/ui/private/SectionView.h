#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVariantAnimation;
class VerticalLabel;

// The header of a metadata section: the title on the left and an arrow on the right that
// points down while the section is expanded and to the side (right, left in right-to-left
// layouts) while it is collapsed, as desktop tree views do. The whole header is one button,
// reached with Tab and toggled with Space or Enter.
class SectionView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit SectionView(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Stores the flag and turns the arrow (animated once the view is visible).
    void setExpand(bool expand);
    bool expand() const { return m_expand; }
    // The page keeps the section index in the button's "tag" property and connects it.
    QPushButton* expandButton() const { return m_expandButton; }
    // The arrow's current angle in degrees, from pointing up: 180 when expanded, 90 when
    // collapsed (-90 right to left).
    double arrowAngle() const { return m_angle; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setArrowAngle(double degrees);
    double angleFor(bool expand) const;
    void updateButtonTexts();
    void applyColors();

    bool m_expand = true;
    double m_angle = 180;
    QPushButton* m_expandButton = nullptr;
    QLabel* m_arrowImageView = nullptr;
    VerticalLabel* m_titleLabel = nullptr;
    QVariantAnimation* m_animation = nullptr;
};
