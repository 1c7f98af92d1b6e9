// The queue of byte arrays between the player and its output, read as one stream.
//
// The output reads bytes from it as the sound is wanted (through QIODevice's read); the player appends
// arrays. Read positions count from the last Clear(), so the player
// can tell which queued array the output has reached.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <deque>

namespace dunel {

class ChunkQueue : public QIODevice {
    Q_OBJECT
public:
    explicit ChunkQueue(QObject* parent = nullptr);

    // Appends a copy of the array (shared, not copied, as QByteArray is); an empty one is ignored.
    // Announces readyRead so that a reader that ran dry starts again.
    void Append(const QByteArray& chunk);
    // Drops everything still queued and starts counting from 0 again.
    void Clear();

    // Bytes queued and not read yet.
    qint64 Pending() const { return pending_; }
    // Bytes left before the end of the array being read (0 when nothing is queued).
    qint64 BytesToChunkEnd() const;
    // Bytes read since the last Clear().
    qint64 BytesRead() const { return read_; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

signals:
    // A reader took the last bytes of an array; `end` is the read position after them. Raised from
    // inside the read: a receiver must not read from or append to the queue there.
    void ArrayTaken(qint64 end);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    std::deque<QByteArray> chunks_;
    qint64 frontOffset_ = 0;  // bytes of chunks_.front() already read
    qint64 pending_ = 0;
    qint64 read_ = 0;
};

}  // namespace dunel
