/*
 * Declares the row type of i_item and the stateless calls that read and write it.
 */
#pragma once

#include <vector>

// The statements of i_item.
class IDataTableItem {
public:
    struct Item {
        int i_item_id = 0;
        int m_item_id = 0;
        int count = 0;
    };

    static void selectItem(std::vector<Item>& out);
    static bool insertItem(int masterId, int count, int* newIid);
    // count is the new total, not a difference.
    static bool updateCount(int iid, int count);
};
