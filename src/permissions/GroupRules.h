#pragma once

// What holds for permission groups: their numbers, names and categories, and the masks that carry their bits.

#include "PermissionTicks.h"

#include <optional>

// Search keys of the local "PermissionGroups".
constexpr int GroupsByName = 1;
constexpr int GroupsByNumber = 2;

bool isGroupLimitReached(const CMDArray& groups);
/// The highest number that has a bit; 0 when there is none.
int GetMostNumGroup(const CMDArray& groups);
/// The next number above the highest, or after 31 the lowest, whose bit no group and no mask uses.
/// Without `permissions` the masks are unknown, and no lower number is safe.
std::optional<int> freeGroupNumber(const CMDArray& groups, const CMDArray* permissions);

bool IsObjectsInGroup(const MDRData* group, const CMDArray& permissions);
/// Clears the group's bit from every mask that has it, in `changes` where it holds the mask already, unless another
/// group shares the bit.
void UpdateMasks(const MDRData* group, const CMDArray& groups, const CMDArray& permissions, CMDArray& changes);

/// False when the group has the name of another.
bool CheckNameField(const MDRData* group, const CMDArray& groups);
/// Derives "program" from the category and marks what it changes. False when there is no category.
bool CheckAndSetCategory(MDRData* group);

/// How a table view words the users' category.
constexpr char usersCategoryText[] = "Пользователь АРМ";
/// A view's record of a group without a category counts as a group of users, unless it is one of programs.
void correctCategory(MDRData* viewRecord);

/// Flags changed "Permissions" records for the server: a first mask is inserted, and an empty one is deleted.
void CheckAndDelRecPermission(CMDArray& changes, const CMDArray& permissions);
/// Flags a record as new, which makes the server write all its fields.
void flagAsInsertion(MDRData* record);
