#pragma once

// Registers the pictures, style sheet and program icon compiled into the look
// library; a static library's resources are not registered on their own.
// Safe to call more than once.
void initLookResources();
