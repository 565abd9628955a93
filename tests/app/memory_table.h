#pragma once
// A dataset that behaves like a table on a server: its rows live in `stored` (the "server"),
// every open reads them afresh, posts and deletes write them back by the key in the first
// field, and a post or delete can be made to fail with a server error.
#include <string>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/data/server_errors.h"
#include "platform/rtl/exceptions.h"

namespace testsupport {

class MemoryTable : public plat::TDataSet {
public:
    std::vector<std::vector<plat::Variant>> stored;
    std::string postError;   // non-empty: the next posts fail with this server message
    std::string deleteError; // non-empty: deletes fail with this server message
    int opens = 0;

protected:
    void InternalOpen() override
    {
        ++opens;
        for (const auto& row : stored)
            AddRow(row);
    }
    void InternalPost(std::vector<plat::Variant>& values, const std::vector<plat::Variant>& oldValues,
                      bool inserting) override
    {
        if (!postError.empty())
            throw plat::EOleException(postError, plat::hr::IntegrityViolation, plat::kErrorSource);
        if (inserting) {
            stored.push_back(values);
            return;
        }
        for (auto& row : stored)
            if (plat::VarToStr(row[0]) == plat::VarToStr(oldValues[0]))
                row = values;
    }
    void InternalDelete(const std::vector<plat::Variant>& values) override
    {
        if (!deleteError.empty())
            throw plat::EOleException(deleteError, plat::hr::IntegrityViolation, plat::kErrorSource);
        for (size_t i = 0; i < stored.size(); ++i)
            if (plat::VarToStr(stored[i][0]) == plat::VarToStr(values[0])) {
                stored.erase(stored.begin() + static_cast<long>(i));
                return;
            }
    }
};

} // namespace testsupport
