#include "sim/FrameAssembler.h"

namespace kembrix::sim {

QVector<QByteArray> FrameAssembler::Feed(const QByteArray& bytes)
{
    QVector<QByteArray> frames;
    for (char c : bytes) {
        if (c == '#') {
            if (inFrame_) dropped_ += pending_.size();
            pending_ = QByteArray(1, c);
            inFrame_ = true;
        } else if (!inFrame_) {
            ++dropped_;
        } else if (c == '\r') {
            frames << pending_;
            pending_.clear();
            inFrame_ = false;
        } else if (pending_.size() >= limit_) {
            // Too long for any request: drop it and wait for the next start character.
            dropped_ += pending_.size() + 1;
            pending_.clear();
            inFrame_ = false;
        } else {
            pending_ += c;
        }
    }
    return frames;
}

}  // namespace kembrix::sim
