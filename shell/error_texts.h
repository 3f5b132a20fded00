// The texts the error dialog shows: user data of dialog 16051.
#pragma once

struct ErrorTexts {
    char message[256];
    char code[256];
};
