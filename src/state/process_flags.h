#pragma once
// Values that live as long as the process and pass between scenes: the last race's outcome and
// the request to open the level list when the menu loads.

namespace qr {

struct ProcessFlags {
    static inline int winlose = 0;          // 1 won, 0 lost
    static inline bool EndingBool = false;  // open the menu on the level list
    static void reset() {
        winlose = 0;
        EndingBool = false;
    }
};

}  // namespace qr
