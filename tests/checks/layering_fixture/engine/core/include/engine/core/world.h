// An engine header.
