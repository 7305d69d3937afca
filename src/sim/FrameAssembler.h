#pragma once
// Cuts the bytes arriving on the line into request frames. A frame starts at "#" (which also
// drops anything half-received before it) and ends at CR; bytes outside a frame and frames
// longer than the limit are dropped, so garbage and endless input never grow the buffer.

#include <QByteArray>
#include <QVector>

namespace kembrix::sim {

class FrameAssembler {
public:
    static constexpr int DefaultLimit = 256;

    explicit FrameAssembler(int limit = DefaultLimit) : limit_(limit) {}

    // The frames completed by these bytes, each from "#" up to (without) its CR.
    QVector<QByteArray> Feed(const QByteArray& bytes);
    // Bytes dropped so far (outside a frame or in an overlong one).
    qint64 Dropped() const { return dropped_; }
    // A frame has begun and not yet ended.
    [[nodiscard]] bool InFrame() const { return inFrame_; }

private:
    int limit_;
    QByteArray pending_;
    bool inFrame_ = false;
    qint64 dropped_ = 0;
};

}  // namespace kembrix::sim
