/*
 * Builds a matrix from nested braces, counts its squares and prints it, over one row-major vector.
 */
#include "model/Matrix.h"

namespace Block {

Matrix::Matrix(std::initializer_list<std::initializer_list<int>> rows) {
    m_rows = static_cast<int>(rows.size());
    // The first row sets the width: {{1, 1}, {1}} becomes 1 1 / 1 0, and cells past that width are
    // dropped.
    m_cols = m_rows ? static_cast<int>(rows.begin()->size()) : 0;
    m_cells.reserve(static_cast<size_t>(m_rows * m_cols));
    for (auto& r : rows)
        for (int i = 0; i < m_cols; ++i) m_cells.push_back(i < static_cast<int>(r.size()) ? r.begin()[i] : 0);
}

int Matrix::count() const {
    int n = 0;
    for (int v : m_cells) n += v == 1;
    return n;
}

std::string Matrix::ToString() const {
    std::string s;
    for (int r = 0; r < m_rows; ++r) {
        if (r) s += " / ";
        for (int c = 0; c < m_cols; ++c) {
            if (c) s += ' ';
            s += std::to_string(at(r, c));
        }
    }
    return s;
}

} // namespace Block
