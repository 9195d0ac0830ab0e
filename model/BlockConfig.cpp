/*
 * Holds the piece shapes as one shared list and builds each level's draw table from it. The list
 * is made on the first call of Shapes() and lives until the process ends. The O_Block accessors
 * return references into it, while GetBlockMap fills a new vector on each call, so a caller may
 * change the weights of its table without affecting another one.
 */
#include "model/BlockConfig.h"

namespace Block {

const std::vector<MatrixPtr>& BlockConfig::Shapes() {
    // A shape's position here is its number: the O_Block accessors and the table in GetBlockMap
    // index by it, so inserting or reordering entries would change what both refer to.
    static const std::vector<MatrixPtr> shapes = {
        MakeMatrix({{1}}),
        MakeMatrix({{1}, {1}}),
        MakeMatrix({{1}, {1}, {1}}),
        MakeMatrix({{1}, {1}, {1}, {1}}),
        MakeMatrix({{1}, {1}, {1}, {1}, {1}}),
        MakeMatrix({{1, 1}, {1, 1}}),
        MakeMatrix({{1, 0}, {1, 1}}),
        MakeMatrix({{0, 1, 0}, {1, 1, 1}}),
        MakeMatrix({{1, 1, 1}, {1, 0, 0}, {1, 0, 0}}),
        MakeMatrix({{1, 1}, {1, 0}, {1, 0}}),
        MakeMatrix({{1, 1}, {0, 1}, {0, 1}}),
        MakeMatrix({{1, 1}, {1, 0}, {1, 0}, {1, 0}}),
        MakeMatrix({{1, 1}, {0, 1}, {0, 1}}), // the same cells as 10, weighted on its own
        MakeMatrix({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}),
        MakeMatrix({{0, 1, 1}, {1, 1, 0}}),
        MakeMatrix({{1, 1, 0}, {0, 1, 1}}),
    };
    return shapes;
}

const MatrixPtr& BlockConfig::O_Block0() {
    return Shapes()[0];
}
const MatrixPtr& BlockConfig::O_Block1() {
    return Shapes()[1];
}
const MatrixPtr& BlockConfig::O_Block2() {
    return Shapes()[2];
}
const MatrixPtr& BlockConfig::O_Block3() {
    return Shapes()[3];
}
const MatrixPtr& BlockConfig::O_Block4() {
    return Shapes()[4];
}
const MatrixPtr& BlockConfig::O_Block5() {
    return Shapes()[5];
}
const MatrixPtr& BlockConfig::O_Block6() {
    return Shapes()[6];
}
const MatrixPtr& BlockConfig::O_Block7() {
    return Shapes()[7];
}
const MatrixPtr& BlockConfig::O_Block8() {
    return Shapes()[8];
}
const MatrixPtr& BlockConfig::O_Block9() {
    return Shapes()[9];
}
const MatrixPtr& BlockConfig::O_Block10() {
    return Shapes()[10];
}
const MatrixPtr& BlockConfig::O_Block11() {
    return Shapes()[11];
}
const MatrixPtr& BlockConfig::O_Block12() {
    return Shapes()[12];
}
const MatrixPtr& BlockConfig::O_Block13() {
    return Shapes()[13];
}
const MatrixPtr& BlockConfig::O_Block14() {
    return Shapes()[14];
}
const MatrixPtr& BlockConfig::O_Block15() {
    return Shapes()[15];
}

std::vector<LevelBlockCfg> BlockConfig::GetBlockMap(int level) {
    // Table order, and the weights of each level band: ≤1, ≤3, ≤5, ≤7, above.
    struct Row {
        int shape;
        int weights[5];
    };
    // Shape 7 stands after 13, so a place in the result is not a shape number: place 7 holds shape
    // 8. Shapes 7, 14 and 15 weigh 0 in the first band, which keeps them out of the draw up to
    // level 1.
    static const Row table[16] = {
        {0, {20, 10, 10, 10, 10}},  {1, {60, 50, 50, 40, 30}},  {2, {55, 50, 50, 40, 30}},
        {3, {50, 50, 50, 40, 30}},  {4, {20, 20, 30, 40, 30}},  {5, {45, 50, 50, 40, 30}},
        {6, {40, 40, 40, 40, 30}},  {8, {20, 20, 20, 20, 20}},  {9, {20, 20, 20, 20, 20}},
        {10, {10, 10, 10, 10, 10}}, {11, {10, 10, 10, 10, 10}}, {12, {10, 10, 10, 10, 10}},
        {13, {40, 25, 15, 10, 5}},  {7, {0, 10, 20, 50, 50}},   {14, {0, 10, 20, 50, 50}},
        {15, {0, 10, 20, 50, 50}},
    };
    // Level 4 fails ≤1 and ≤3 but passes ≤5, so it takes band 2, where shape 13 weighs 15. Zero
    // and negative levels fall in band 0.
    int band = level <= 1 ? 0 : level <= 3 ? 1 : level <= 5 ? 2 : level <= 7 ? 3 : 4;
    std::vector<LevelBlockCfg> map;
    map.reserve(16);
    for (const Row& r : table) {
        // The single cell and the 2 × 2 square look the same however turned, and a straight bar
        // has just an upright and a lying form, so these list fewer directions.
        std::vector<int> looks;
        if (r.shape == 0 || r.shape == 5)
            looks = {0};
        else if (r.shape >= 1 && r.shape <= 4)
            looks = {0, 1};
        else
            looks = {0, 1, 2, 3};
        map.emplace_back(Shapes()[static_cast<size_t>(r.shape)], std::move(looks), r.weights[band], 0);
    }
    return map;
}

} // namespace Block
