#pragma once
// A line that goes silent in the middle of an exchange would cost every remaining parameter its
// three time-outs (2000 parameters: about 43 minutes). After a few parameters in a row without
// any answer the person is asked, once for that silent stretch, whether to stop or go on.

namespace kembrix {

class Core;
class Link;

class DeadLineWatch {
public:
    // Parameters in a row without any answer before the question comes.
    static constexpr int SilentLimit = 5;

    DeadLineWatch(Core& core, Link& link);

    // Before a parameter is exchanged: when the stretch of silent parameters is long enough,
    // asks; true when the person chose to stop (Abbruch is then set, as by "Abbrechen").
    [[nodiscard]] bool Stop();
    // Around one parameter's exchange: counts it as silent when it sent requests and not one
    // of them was answered; a single answer ends the stretch.
    void Begin();
    void End();

private:
    Core& core_;
    Link& link_;
    int sentBefore_ = 0;
    int heardBefore_ = 0;
    int silentInRow_ = 0;
    bool asked_ = false;
};

}  // namespace kembrix
