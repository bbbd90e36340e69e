// A runner header.
