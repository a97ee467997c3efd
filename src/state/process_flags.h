#pragma once
// Values that live as long as the process and pass between scenes: the last race's outcome and
// the request to open the level list when the menu loads.

namespace qr {

struct ProcessFlags {
    static inline int winlose = 0;          // 1 won, 0 lost
    static inline bool EndingBool = false;  // open the menu on the level list
    static inline int winBonus = 0;         // coins the last won race paid besides its score, for the results
    static void reset() {
        winlose = 0;
        EndingBool = false;
        winBonus = 0;
    }
};

}  // namespace qr
