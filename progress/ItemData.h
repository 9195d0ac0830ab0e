#pragma once
#include <string>

namespace Block {

// A count of one board item: 1 = remove a piece, 2 = turn a piece, 3 = renew the offered pieces,
// -1 = no item. The player's three live counts are records of GameData; other records are short-lived
// reward descriptions whose num is an amount to add.
class ItemData {
public:
    int id = -1;
    int num = 0;

    ItemData() = default;
    ItemData(int Id, int Num) : id(Id), num(Num) {} // stores nothing

    int ID() const { return id; }
    int Num() const { return num; }
    // Stores the count under "<id>ItemNum" and raises EventManager::itemEvent() with this record.
    void SetNum(int value);

    static std::string NumKey(int id) { return std::to_string(id) + "ItemNum"; } // e.g. "2ItemNum"
    // How many of that count are only lent (the free-item offer), while any are: "2ItemLent".
    static std::string LentKey(int id) { return std::to_string(id) + "ItemLent"; }
};

} // namespace Block
