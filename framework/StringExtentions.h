#pragma once
#include <string>
#include <vector>

namespace NoxUtils {

class StringExtentions {
public:
    // "hELLO" → "Hello" (ASCII letters; other bytes stay as they are).
    static std::string ToFirstCharUpper(const std::string& s);
    // Rows cut at `split2`, each row cut into cells at `split1`; empty pieces stay.
    static std::vector<std::vector<std::string>> Split2DArray(const std::string& s, char split1, char split2);
    // Rows cut at `split1`, cells at `split2`.
    static std::vector<std::vector<std::string>> SplitTwice(const std::string& s, char split1, char split2) {
        return Split2DArray(s, split2, split1);
    }
};

} // namespace NoxUtils
