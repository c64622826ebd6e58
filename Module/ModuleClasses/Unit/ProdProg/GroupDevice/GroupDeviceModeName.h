#pragma once
// The display name of the group-device mode as the group-device getter hands it out.

struct GroupDeviceModeName {
    char name[64];
};
