#pragma once
// Which way the race was decided. The first path to decide (finish contact or clock run-out) is
// the only one whose outcome pays and moves the level on.

namespace qr {

enum class OutcomePath { None, FinishLine, Clock };

class RaceOutcome {
public:
    // Claims the decision for `path`; true when it is (now or already) that path's.
    bool claim(OutcomePath path) {
        if (decidedBy_ == OutcomePath::None) decidedBy_ = path;
        return decidedBy_ == path;
    }
    bool isDecidedBy(OutcomePath path) const { return decidedBy_ == path; }
    OutcomePath decidedBy() const { return decidedBy_; }

private:
    OutcomePath decidedBy_ = OutcomePath::None;
};

}  // namespace qr
