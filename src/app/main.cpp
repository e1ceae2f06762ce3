// Process entry (first cut).
int main() { return 0; }
