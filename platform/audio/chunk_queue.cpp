/*
 * Serves appended arrays to one reader as a single read-only stream. readData copies across array
 * boundaries from the front and keeps the pending and read counts. Each array emptied is announced
 * with its end position. Writing is refused.
 */
#include "platform/audio/chunk_queue.h"

#include <algorithm>
#include <cstring>

namespace dunel {

ChunkQueue::ChunkQueue(QObject* parent) : QIODevice(parent) {
    // Unbuffered: QIODevice must not read ahead into a buffer of its own, or BytesRead() would count
    // bytes that no output has taken yet.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void ChunkQueue::Append(const QByteArray& chunk) {
    if (chunk.isEmpty()) return;
    chunks_.push_back(chunk);
    pending_ += chunk.size();
    emit readyRead();
}

void ChunkQueue::Clear() {
    chunks_.clear();
    frontOffset_ = 0;
    pending_ = 0;
    read_ = 0;
}

qint64 ChunkQueue::BytesToChunkEnd() const { return chunks_.empty() ? 0 : chunks_.front().size() - frontOffset_; }

qint64 ChunkQueue::bytesAvailable() const { return pending_ + QIODevice::bytesAvailable(); }

qint64 ChunkQueue::readData(char* data, qint64 maxSize) {
    qint64 copied = 0;
    while (copied < maxSize && !chunks_.empty()) {
        const QByteArray& front = chunks_.front();
        // The copy takes no more than what is left of the front array, so one read may span
        // several arrays.
        const qint64 take = std::min(maxSize - copied, front.size() - frontOffset_);
        std::memcpy(data + copied, front.constData() + frontOffset_, static_cast<size_t>(take));
        copied += take;
        frontOffset_ += take;
        pending_ -= take;
        read_ += take;
        // For example, with arrays of 3 and 5 bytes and a read of 4, the first array is emptied
        // and ArrayTaken(3) is raised, and 1 byte comes from the second array.
        if (frontOffset_ == front.size()) {
            chunks_.pop_front();
            frontOffset_ = 0;
            emit ArrayTaken(read_);
        }
    }
    return copied;
}

// Read-only: any write fails with -1.
qint64 ChunkQueue::writeData(const char*, qint64) { return -1; }

}  // namespace dunel
