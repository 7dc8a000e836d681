// Where a stage stands in a sheet's grid: the stage columns run against the flow, the last stage
// in column 4 and stage k in column `columns - k`, as the window lays them out.

export const kFixedColumns = 4;
export const columnOfStage = (grid, stage) => grid.columns - stage;
export const stageOfColumn = (grid, column) => grid.columns - column;
