#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Block {

// A rectangular int matrix, row-major; 1 marks a square of a piece.
class Matrix {
public:
    Matrix() = default;
    Matrix(int rows, int cols) : m_rows(rows), m_cols(cols), m_cells(static_cast<size_t>(rows * cols), 0) {}
    // Rows from the top, e.g. Matrix{{0, 1, 0}, {1, 1, 1}}.
    Matrix(std::initializer_list<std::initializer_list<int>> rows);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    bool empty() const { return m_rows == 0 || m_cols == 0; }
    int at(int r, int c) const { return m_cells[static_cast<size_t>(r * m_cols + c)]; }
    int& at(int r, int c) { return m_cells[static_cast<size_t>(r * m_cols + c)]; }
    int operator()(int r, int c) const { return at(r, c); }
    int count() const; // the 1s

    bool operator==(const Matrix&) const = default;
    std::string ToString() const; // "0 1 0 / 1 1 1"

private:
    int m_rows = 0, m_cols = 0;
    std::vector<int> m_cells;
};

// Shapes are shared: the tables and the turns hand out the same object where nothing changes.
using MatrixPtr = std::shared_ptr<const Matrix>;

inline MatrixPtr MakeMatrix(Matrix m) {
    return std::make_shared<const Matrix>(std::move(m));
}

} // namespace Block
