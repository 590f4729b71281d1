#pragma once

#include <QFile>
#include <QIODevice>

// A file read through ordinary reads (never mapped) that ends after `limit` bytes: what a
// decoder gets, so that a damaged file cannot make it read far more than the picture can
// hold, and a file cut short while it is decoded gives a read error rather than SIGBUS.
class BoundedFileDevice : public QIODevice {
public:
    BoundedFileDevice(const QString& path, qint64 limit);

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_limit; }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    qint64 m_limit;
};
