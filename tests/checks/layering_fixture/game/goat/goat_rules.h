// A goat header.
