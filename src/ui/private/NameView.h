#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The translucent name bar over the lower edge of a page picture: the size line above, the
// file name (shortened in the middle) and the capture time below, and a link button.
class NameView : public QWidget {
    Q_OBJECT
public:
    explicit NameView(QWidget* parent = nullptr);

    void setName(const QString& name);
    void setSize(const QString& size);
    void setTime(const QString& time);
    QString name() const { return m_name; }
    QString size() const;
    QString time() const;

    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* sizeLabel() const { return m_sizeLabel; }
    QPushButton* assetButton() const { return m_assetButton; }
    QLabel* assetLabel() const { return m_assetLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Places the labels; the video bar puts name and time on one line.
    virtual void layoutLabels();
    // The name label's text shortened in the middle to its width.
    void elideName();

    QString m_name;
    QLabel* m_sizeLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QPushButton* m_assetButton = nullptr;
    QLabel* m_assetLabel = nullptr;
};
